// The residents in the shipped room: their navigation mesh built when the
// meta scene loads, a path query between the two places farthest apart
// (on foot), and room frames of the headless game while all three walk,
// with their heap allocations (ours and Detour's own).
#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"
#include "tests/support/MetaSceneRun.h"
#include "tests/support/TempFolder.h"

#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "room/RoomContent.h"
#include "room/sims/ResidentsBuilder.h"
#include "room/sims/ResidentsContent.h"
#include "room/sims/RoomNavigation.h"
#include "room/sims/Sim.h"
#include "room/sims/SimNavMeshHandler.h"
#include "engine/nav/NavMeshAgent.h"
#include "shell/PlayerPrefKeys.h"

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourAlloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Detour allocates through its own hook, not operator new: count those too.
std::atomic<std::uint64_t> detourAllocations{0};

void* CountedDetourAllocate(std::size_t size, dtAllocHint /*hint*/) {
    detourAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void DetourFree(void* memory) { std::free(memory); }

const bool detourCounted = (dtAllocSetCustom(CountedDetourAllocate, DetourFree), true);

std::uint64_t AllAllocations() { return Bench::AllocationCount() + detourAllocations.load(std::memory_order_relaxed); }

double MicrosecondsSince(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

struct ShippedRoom {
    ShippedRoom()
        : room(Main::Scripts::Room::LoadRoomContent(TestSupport::SourceContent() / "room")),
          residents(Main::Scripts::Sims::LoadResidentsContent(TestSupport::SourceContent() / "room", room)) {}
    Main::Scripts::Room::RoomContent room;
    Main::Scripts::Sims::ResidentsContent residents;
};

// The mesh alone, and the residents' whole part of the scene load (mesh,
// places, the three residents with their agents and animators).
void BM_NavMeshAtSceneLoad(benchmark::State& state) {
    const ShippedRoom shipped;
    const Engine::NavMeshGeometry geometry = Main::Scripts::Sims::RoomNavigationGeometry(shipped.room, shipped.residents);
    std::vector<double> meshes;
    std::vector<double> parts;
    for (auto _ : state) {
        Engine::World world;
        auto& surface = world.CreateObject("RoomNavMesh").AddComponent<Engine::NavMeshSurface>();
        Clock::time_point start = Clock::now();
        const bool built = surface.Build(geometry, shipped.residents.navigation);
        meshes.push_back(MicrosecondsSince(start) / 1000.0);
        if (!built) {
            state.SkipWithError(surface.BuildError().c_str());
            return;
        }
        Engine::World scene;
        start = Clock::now();
        {
            Engine::World::ConstructionBatch batch(scene);
            (void)Main::Scripts::Sims::BuildResidentsView(scene, shipped.room, shipped.residents, nullptr, nullptr);
        }
        parts.push_back(MicrosecondsSince(start) / 1000.0);
    }
    state.counters["ms_navmesh_ready"] = Bench::Median(meshes);
    state.counters["ms_navmesh_ready_min"] = *std::min_element(meshes.begin(), meshes.end());
    state.counters["ms_residents_build"] = Bench::Median(parts);
}
BENCHMARK(BM_NavMeshAtSceneLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

// The two places with the longest walk between them, found once, then the
// query a walk to there makes, timed.
void BM_PathQuery(benchmark::State& state) {
    const ShippedRoom shipped;
    Engine::NavMeshBuildResult built = Engine::NavMesh::Build(
        Main::Scripts::Sims::RoomNavigationGeometry(shipped.room, shipped.residents), shipped.residents.navigation);
    if (!built.mesh) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    std::array<Engine::Vector3, 64> corners{};
    const auto walk = [&](const Engine::Vector3& from, const Engine::Vector3& to) {
        const Engine::NavPathResult path = built.mesh->FindPath(from, to, corners);
        if (path.status != Engine::NavPathStatus::Complete) return 0.0f;
        float length = 0.0f;
        for (int i = 1; i < path.cornerCount; ++i) length += (corners[static_cast<std::size_t>(i)] - corners[static_cast<std::size_t>(i - 1)]).Magnitude();
        return length;
    };
    Engine::Vector3 from;
    Engine::Vector3 to;
    float longest = 0.0f;
    for (const auto& a : shipped.residents.places) {
        for (const auto& b : shipped.residents.places) {
            const float length = walk(a.position, b.position);
            if (length <= longest) continue;
            longest = length;
            from = a.position;
            to = b.position;
        }
    }
    int cornerCount = 0;
    std::vector<double> queries;
    queries.reserve(1 << 16);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const Engine::NavPathResult path = built.mesh->FindPath(from, to, corners);
        queries.push_back(MicrosecondsSince(start));
        cornerCount = path.cornerCount;
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["us_path_query"] = Bench::Median(queries);
    state.counters["us_path_query_min"] = *std::min_element(queries.begin(), queries.end());
    state.counters["walk_length"] = longest;
    state.counters["corners"] = cornerCount;
}
BENCHMARK(BM_PathQuery)->Iterations(20000);

// The headless game's meta scene with the three residents unlocked and
// about their day: every frame timed, and the heap allocations of them all.
void BM_RoomFrameWalking(benchmark::State& state) {
    TestSupport::MetaSceneRun run;
    // Without them (0) for a comparison: the room's own frame.
    if (state.range(0) != 0) {
        for (const int id : {0, 1, 2}) Main::Scripts::PlayerPrefKeys::SetSimUnlocked(id);
    }
    if (!run.Open()) {
        state.SkipWithError("the game did not reach its meta scene");
        return;
    }
    // The play button has popped in, every spinner has found its video,
    // every resident has walked, idled and rested a few times.
    run.RunFor(60.0);
    constexpr int kFrames = 60 * 60;
    std::vector<double> frames;
    frames.reserve(kFrames * 8);
    // The frames in which all three were on their feet and moving.
    std::vector<double> allWalking;
    allWalking.reserve(kFrames * 8);
    std::uint64_t allocations = 0;
    std::array<Main::Scripts::RoomNavMeshSystem::Sims::Sim*, 3> sims{};
    {
        std::size_t i = 0;
        for (auto* sim : run.World().FindObjectsOfType<Main::Scripts::RoomNavMeshSystem::Sims::Sim>()) {
            if (i < sims.size()) sims[i++] = sim;
        }
    }
    for (auto _ : state) {
        const std::uint64_t before = AllAllocations();
        for (int frame = 0; frame < kFrames; ++frame) {
            const Clock::time_point start = Clock::now();
            run.World().Step(Engine::FixedStep);
            const double took = MicrosecondsSince(start);
            frames.push_back(took);
            int moving = 0;
            for (const auto* sim : sims) {
                const Engine::NavMeshAgent* agent = sim != nullptr ? sim->simNavMeshHandler->agent.Get() : nullptr;
                moving += agent != nullptr && agent->IsActiveAndEnabled() && agent->Velocity().Magnitude() > 0.05f ? 1 : 0;
            }
            if (moving == 3) allWalking.push_back(took);
        }
        allocations += AllAllocations() - before;
    }
    // Read everything before writing a counter: a counter's name is an allocation.
    const double median = Bench::Median(frames);
    const double worst = *std::max_element(frames.begin(), frames.end());
    const double allWalkingMedian = Bench::Median(allWalking);
    const auto allWalkingFrames = static_cast<double>(allWalking.size());
    const double perFrame = static_cast<double>(allocations) / static_cast<double>(frames.size());
    state.counters["us_per_room_frame_walking"] = median;
    state.counters["us_per_room_frame_walking_worst"] = worst;
    state.counters["allocs_per_room_frame_walking"] = perFrame;
    state.counters["us_per_room_frame_all_three_walking"] = allWalkingMedian;
    state.counters["frames_all_three_walking"] = allWalkingFrames;
    state.counters["components"] = static_cast<double>(run.World().FindObjectsOfType<Engine::Component>(true).size());
}
BENCHMARK(BM_RoomFrameWalking)->ArgNames({"residents"})->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
