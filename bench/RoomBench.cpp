// The room's logic: building the meta scene, one frame of the room while
// the star icons of several payments fly to their items, and the heap
// allocations of a steady room frame (no taps: labels waiting, the play
// button pulsing, the spinners resting), and a frame of the room's
// tutorial with its finger following the couch. The game runs headless as the
// simulator runs it, with its save in memory.
#include "bench/support/AllocationCounter.h"
#include "tests/support/MetaSceneRun.h"

#include "economy/GameEconomy.h"
#include "engine/core/FrameTime.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/Input.h"
#include "shell/PlayerPrefKeys.h"
#include "room/Item.h"
#include "room/ItemWorldCanvasHandler.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Main::Scripts::Room::Item;

constexpr int kSteadyFrames = 600;
// Frames of a flight measured: the icons take 0.8 s to land.
constexpr int kFlightFrames = 40;
// The items paid into: furniture on both floors, each needing several stars.
constexpr std::array<int, 4> kPaidItems{0, 5, 6, 8};

double Milliseconds(Clock::duration took) { return std::chrono::duration<double, std::milli>(took).count(); }

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

void BM_RoomBuild(benchmark::State& state) {
    TestSupport::MetaSceneRun run;
    const Huedeck::GameContent& content = run.Content();
    std::vector<double> builds;
    for (auto _ : state) {
        Engine::World world;
        const Clock::time_point start = Clock::now();
        {
            Engine::World::ConstructionBatch batch(world);
            Huedeck::Scenes::BuildMetaScene(world, content);
        }
        builds.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["ms_room_build"] = Median(builds);
    state.counters["ms_room_build_min"] = *std::min_element(builds.begin(), builds.end());
}
BENCHMARK(BM_RoomBuild)->Iterations(20)->Unit(benchmark::kMillisecond);

// A fresh room with every item at level 0 and stars to spend.
void ReopenRoom(TestSupport::MetaSceneRun& run) {
    TestSupport::MetaSceneRun::SaveItemLevels({});
    for (int id = 0; id < 16; ++id) Engine::Preferences().SetInt("Item_" + std::to_string(id) + "_Required_Star_", 30);
    Engine::Preferences().SetInt("PlayerStar", 400);
    run.World().LoadScene(Huedeck::Scenes::kMeta);
    run.RunFor(1.0);
}

void BM_RoomFrameWhileStarsFly(benchmark::State& state) {
    TestSupport::MetaSceneRun run;
    if (!run.Open()) {
        state.SkipWithError("the game did not reach its meta scene");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        ReopenRoom(run);
        // One tap a frame pair, as a quick finger makes them: each spend sends up to 30 icons.
        for (const int id : kPaidItems) {
            for (Item* item : run.World().FindObjectsOfType<Item>()) {
                if (item->Id() != id) continue;
                (void)run.World().System<Engine::Input>().TapObject(*item->itemWorldCanvasHandler->worldCanvasHolder);
                run.World().Step(Engine::FixedStep);
                run.World().Step(Engine::FixedStep);
            }
        }
        state.ResumeTiming();
        for (int frame = 0; frame < kFlightFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            run.World().Step(Engine::FixedStep);
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    state.counters["us_per_room_frame"] = Median(frames);
    state.counters["us_per_room_frame_worst"] = *std::max_element(frames.begin(), frames.end());
    state.counters["stars_left"] = Kiln::Economy::GameEconomy::PlayerStar();
}
BENCHMARK(BM_RoomFrameWhileStarsFly)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SteadyRoomFrameAllocations(benchmark::State& state) {
    TestSupport::MetaSceneRun run;
    if (!run.Open()) {
        state.SkipWithError("the game did not reach its meta scene");
        return;
    }
    // The play button has popped in and every spinner has found its video.
    run.RunFor(5.0);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        for (int frame = 0; frame < kSteadyFrames; ++frame) run.World().Step(Engine::FixedStep);
        allocations += Bench::AllocationCount() - before;
        frames += kSteadyFrames;
    }
    state.counters["allocs_per_room_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyRoomFrameAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

// The first visit after level 1: every item but the couch greyed, and the
// finger finding the couch's label on screen every frame.
void BM_RoomTutorialFrame(benchmark::State& state) {
    TestSupport::MetaSceneRun run;
    Main::Scripts::PlayerPrefKeys::SetIsFTUE(0);
    Main::Scripts::PlayerPrefKeys::SetIsRoomFTUE(1);
    Engine::Preferences().SetInt("PlayerStar", 6);
    if (!run.Open()) {
        state.SkipWithError("the game did not reach its meta scene");
        return;
    }
    run.RunFor(5.0);
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(kSteadyFrames) * 5);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        for (int frame = 0; frame < kSteadyFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            run.World().Step(Engine::FixedStep);
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        allocations += Bench::AllocationCount() - before;
    }
    if (Main::Scripts::PlayerPrefKeys::IsRoomFTUE() != 1) state.SkipWithError("the tutorial ended without a tap");
    state.counters["us_per_room_tutorial_frame"] = Median(frames);
    state.counters["us_per_room_tutorial_frame_min"] = *std::min_element(frames.begin(), frames.end());
    state.counters["allocs_per_room_tutorial_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames.size());
}
BENCHMARK(BM_RoomTutorialFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
