// The SDL front-end's frame time with the room on screen: the room built
// from content/room/ (every item at level 3, labels shown), drawn through
// the depth-buffered path and the software rasteriser offscreen, while the
// woman walks across the ground floor and the sofa squashes as an item does
// when a star is paid into it. Also the first frame, which draws everything.
#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"
#include "bench/support/AllocationCounter.h"

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "puzzle/LevelContent.h"
#include "room/RoomPreview.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Main::Scripts::Room::RoomPreview;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;

double Microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// What moves in frame `frame`: the woman walks to and fro in front of the
// stairs, and the sofa squashes to 0.9 and back every half second.
void Animate(const RoomPreview& room, Engine::GameObject& woman, int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    const float along = std::sin(t * 0.8f);
    woman.GetTransform().SetLocalPosition({0.3f + 0.9f * along, 0.0f, -0.55f});
    woman.GetTransform().SetLocalEulerAngles({0.0f, std::cos(t * 0.8f) > 0.0f ? 90.0f : -90.0f, 0.0f});
    const float squash = 1.0f - 0.1f * std::fabs(std::sin(t * 6.2831853f));
    room.models[6]->GetTransform().SetLocalScale({1.0f, squash, 1.0f});
}

void BM_RoomFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto content = Main::Scripts::GamePlay::FindContentDirectory();
    if (!content) {
        state.SkipWithError("no content folder");
        return;
    }
    const Main::Scripts::Room::RoomContent room = Main::Scripts::Room::LoadRoomContent(*content / "room");
    auto context = App::SdlContext::Start(true);
    auto opened = App::Display::Open(width, height, true);
    if (!std::holds_alternative<std::unique_ptr<App::Display>>(opened)) {
        state.SkipWithError("no offscreen display");
        return;
    }
    App::Display& display = *std::get<std::unique_ptr<App::Display>>(opened);
    for (auto _ : state) {
        Engine::World world;
        world.System<Engine::Screen>().SetSize(display.PixelSize());
        Main::Scripts::Room::RoomPreviewSettings settings;
        settings.levels.fill(3);
        const RoomPreview preview = Main::Scripts::Room::BuildRoomPreview(world, room, settings);
        Engine::GameObject* woman = world.FindObject("Figure_woman");
        if (woman == nullptr || preview.models[6] == nullptr) {
            state.SkipWithError("the preview has no woman or sofa");
            return;
        }
        App::FramePainter painter;
        App::DrawList list;
        App::Rasterizer rasterizer(display.Renderer());
        std::vector<double> frames;
        frames.reserve(kMeasuredFrames);
        double first = 0.0;
        int allocatingFrames = 0;
        long long pixels = 0;
        for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            Animate(preview, *woman, frame);
            world.Step(Engine::FixedStep);
            const std::uint64_t allocationsBefore = Bench::AllocationCount();
            painter.Paint(world, list);
            rasterizer.Draw(list);
            const bool allocated = Bench::AllocationCount() != allocationsBefore;
            const double took = Microseconds(start, Clock::now());
            if (frame == 0) first = took;
            if (frame < kWarmUpFrames) continue;
            frames.push_back(took);
            if (allocated) ++allocatingFrames;
            pixels += painter.DepthScene().Stats().pixelsLastFrame;
        }
        state.counters["us_room_frame_median"] = Median(frames);
        state.counters["us_room_frame_worst"] = *std::max_element(frames.begin(), frames.end());
        state.counters["us_room_first_frame"] = first;
        state.counters["allocating_room_frames"] = allocatingFrames;
        state.counters["room_pixels_per_frame"] = static_cast<double>(pixels) / kMeasuredFrames;
        state.counters["whole_room_frames"] = static_cast<double>(painter.DepthScene().Stats().wholeFrames);
    }
}
BENCHMARK(BM_RoomFrames)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
