// Costs of the adventure map: building its view (the forty nodes with
// their models, labels, star marks, path segments and figures, the final
// node, the scenery), and one logic frame of the meta scene while a figure
// walks a segment and its line fills, with the heap allocations of those
// frames.
#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"
#include "bench/support/MetaWithMap.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/paths/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/LineRenderer.h"
#include "map/AdventureLine.h"
#include "map/MapContent.h"
#include "map/Node.h"
#include "map/NodesHolder.h"
#include "puzzle/LevelContent.h"
#include "scenes/HuedeckGame.h"
#include "scenes/MapView.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

const ProgressionMap::MapContent& ShippedMap() {
    static const ProgressionMap::MapContent content = [] {
        const auto directory = Main::Scripts::GamePlay::FindContentDirectory();
        if (!directory) throw std::runtime_error("no content found");
        return ProgressionMap::LoadMapContent(*directory);
    }();
    return content;
}

void BM_MapBuild(benchmark::State& state) {
    const ProgressionMap::MapContent& content = ShippedMap();
    std::vector<double> builds;
    for (auto _ : state) {
        Engine::World world;
        Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
        Huedeck::Scenes::MapViewWiring wiring;
        wiring.progression = ProgressionMap::ProgressionType::Adventure;
        wiring.screen = &Engine::CreateElement(world, "AdventureUI", canvas.GetTransform());
        const Clock::time_point start = Clock::now();
        const Huedeck::Scenes::MapView view = Huedeck::Scenes::BuildMapView(world, content, wiring);
        builds.push_back(Microseconds(start, Clock::now()) / 1000.0);
        benchmark::DoNotOptimize(view.nodes);
    }
    state.counters["ms_map_build"] = Bench::Median(builds);
}
BENCHMARK(BM_MapBuild)->Iterations(20)->Unit(benchmark::kMillisecond);

// Sends the figure of a segment on its way from the segment's start again.
void StartWalk(ProgressionMap::AdventureLine& line) {
    line.cursorObjectTranslate->SetRatio(0.0f);
    line.lineRenderer->GetMaterial().SetFloat(ProgressionMap::AdventureLine::kFillingValue, 1.0f);
    line.SendFigureToCurrentNode();
}

void BM_MapWalkLogicFrame(benchmark::State& state) {
    Bench::MetaWithMap meta;
    constexpr int kWalkFrames = 60;
    constexpr int kWarmUpWalks = 3;
    constexpr int kWalks = 100;
    for (auto _ : state) {
        std::vector<double> frames;
        long long allocatingFrames = 0;
        long long allocations = 0;
        for (int walk = 0; walk < kWarmUpWalks + kWalks; ++walk) {
            StartWalk(*meta.Holder().NodeAt(walk % 19)->adventureLine.Get());
            // The frame the walk starts in reads its start values; the walk's steady frames follow.
            meta.World().Step(Engine::FixedStep);
            for (int frame = 1; frame < kWalkFrames; ++frame) {
                const std::uint64_t before = Bench::AllocationCount();
                const Clock::time_point start = Clock::now();
                meta.World().Step(Engine::FixedStep);
                const double took = Microseconds(start, Clock::now());
                const std::uint64_t made = Bench::AllocationCount() - before;
                // The first walks fill the pools of tweens and waits.
                if (walk < kWarmUpWalks) continue;
                frames.push_back(took);
                allocations += static_cast<long long>(made);
                if (made != 0) ++allocatingFrames;
            }
            // The figure shrinks away and hides before the next walk.
            for (int frame = 0; frame < 30; ++frame) meta.World().Step(Engine::FixedStep);
        }
        state.counters["us_walk_logic_frame"] = Bench::Median(frames);
        state.counters["us_walk_logic_frame_worst"] = *std::max_element(frames.begin(), frames.end());
        state.counters["allocs_per_map_frame"] = static_cast<double>(allocations) / static_cast<double>(frames.size());
        state.counters["allocating_map_frames"] = static_cast<double>(allocatingFrames);
    }
}
BENCHMARK(BM_MapWalkLogicFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
