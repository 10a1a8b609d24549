// The SDL front-end's frame time while the player scrolls the adventure
// map: the meta scene of a real launch in the adventure progression (twenty
// nodes open), a finger dragging the map up and down through the input
// path so that the camera moves every frame, drawn through the
// depth-buffered path and the software rasteriser offscreen. Also the
// frames that allocate.
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/MetaWithMap.h"
#include "bench/support/Offscreen.h"
#include "bench/support/Samples.h"

#include "engine/input/Input.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Frames of one stroke of the finger, and how far it moves each frame, in
// screen heights.
constexpr int kStrokeFrames = 40;
constexpr float kStrokeStep = 0.015f;
// The measuring starts once two strokes down and two back up have been
// drawn: by then the labels on the way have their textures, at every size
// they pass through, and the text cache the room to hold them, as on a map
// the player has looked over.
constexpr int kWarmUpFrames = 30 + 4 * kStrokeFrames;
constexpr int kMeasuredFrames = 600;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The finger in frame `frame`: down at the start of a stroke, moving, up at its end;
// strokes go down the screen and up again by turns.
void Finger(Engine::Input& input, Engine::Vector2 size, int frame) {
    const int step = frame % kStrokeFrames;
    const bool down = (frame / kStrokeFrames) % 2 == 0;
    const float direction = down ? -1.0f : 1.0f;
    const float from = down ? 0.8f : 0.2f;
    const Engine::Vector2 at{size.x * 0.5f, size.y * (from + direction * kStrokeStep * static_cast<float>(step))};
    if (step == 0) {
        input.QueuePointerDown(at);
    } else if (step == kStrokeFrames - 1) {
        input.QueuePointerUp(at);
    } else {
        input.QueuePointerMove(at);
    }
}

void BM_MapScrollFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    auto context = App::SdlContext::Start(true);
    const std::unique_ptr<App::Display> offscreen = Bench::OpenOffscreen(state, width, height);
    if (!offscreen) return;
    App::Display& display = *offscreen;
    for (auto _ : state) {
        Bench::MetaWithMap meta(20, display.PixelSize());
        Engine::World& world = meta.World();
        const Engine::Vector2 size = display.PixelSize();
        App::FramePainter painter;
        App::DrawList list;
        App::Rasterizer rasterizer(display);
        std::vector<double> frames;
        frames.reserve(kMeasuredFrames);
        int allocatingFrames = 0;
        long long allocations = 0;
        for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
            Finger(world.System<Engine::Input>(), size, frame);
            const std::uint64_t before = Bench::AllocationCount();
            const Clock::time_point start = Clock::now();
            world.Step(Engine::FixedStep);
            painter.Paint(world, list);
            rasterizer.Draw(list);
            const double took = Milliseconds(start, Clock::now());
            const std::uint64_t made = Bench::AllocationCount() - before;
            if (frame < kWarmUpFrames) continue;
            frames.push_back(took);
            allocations += static_cast<long long>(made);
            if (made != 0) ++allocatingFrames;
        }
        state.counters["ms_scroll_frame_median"] = Bench::Median(frames);
        state.counters["ms_scroll_frame_worst"] = *std::max_element(frames.begin(), frames.end());
        state.counters["allocs_per_map_frame"] = static_cast<double>(allocations) / kMeasuredFrames;
        state.counters["allocating_map_frames"] = allocatingFrames;
        state.counters["whole_map_frames"] = static_cast<double>(painter.DepthScene().Stats().wholeFrames);
    }
}
BENCHMARK(BM_MapScrollFrames)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
