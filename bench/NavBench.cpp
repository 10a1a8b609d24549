// Costs of the residents' engine pieces: building the two-storey test
// room's navigation mesh, a path query across it, and steady frames of
// three walkers with animated figures, whose heap allocations (ours and
// Detour's own) are counted.
#include "bench/support/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/engine/anim/TestFigures.h"
#include "tests/engine/nav/TwoStoreyRoom.h"

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourAlloc.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace Engine;
using TestRooms::TwoStoreyRoom;

// Detour allocates through its own hook, not operator new: count those too.
std::atomic<std::uint64_t> detourAllocations{0};

void* CountedDetourAllocate(std::size_t size, dtAllocHint /*hint*/) {
    detourAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void DetourFree(void* memory) { std::free(memory); }

std::uint64_t AllAllocations() {
    return Bench::AllocationCount() + detourAllocations.load(std::memory_order_relaxed);
}

const bool detourCounted = (dtAllocSetCustom(CountedDetourAllocate, DetourFree), true);

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_NavMeshBuild(benchmark::State& state) {
    World world;
    NavMeshSurface& surface = world.CreateObject("Room").AddComponent<NavMeshSurface>();
    const NavMeshGeometry geometry = TwoStoreyRoom::Geometry();
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(surface.Build(geometry));
    state.counters["ms_navmesh_build"] = MicrosecondsSince(start) / 1000.0 / static_cast<double>(state.iterations());
    state.counters["polygons"] = surface.Mesh() != nullptr ? surface.Mesh()->PolygonCount() : 0;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// From the ground floor's front-left corner to the upper floor's far-left
// one: round the table, along the room, up the ramp and back across the
// upper floor, the longest walk in the room.
void BM_PathQuery(benchmark::State& state) {
    NavMeshBuildResult built = NavMesh::Build(TwoStoreyRoom::Geometry());
    if (!built.mesh) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    std::array<Vector3, 32> corners{};
    int cornerCount = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const NavPathResult path = built.mesh->FindPath(TwoStoreyRoom::GroundFrontLeft, TwoStoreyRoom::UpperFarLeft, corners);
        cornerCount = path.cornerCount;
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["us_path_query"] = MicrosecondsSince(start) / static_cast<double>(state.iterations());
    state.counters["corners"] = cornerCount;
}
BENCHMARK(BM_PathQuery);

// Walks a figure round a list of places on both floors, idling a second
// at each, the way a resident's states drive its agent and animator.
class Wanderer final : public Component {
public:
    Wanderer(std::span<const Vector3> route, std::size_t first) : places(route), next(first) {}
    // Walks started, to show the measured frames had walking in them.
    int walks = 0;

protected:
    void Start() override {
        agent = GetGameObject().GetComponent<NavMeshAgent>();
        animator = GetGameObject().GetComponent<Animator>();
        WalkOn();
    }
    void Update() override {
        if (!agent || !animator) return;
        if (idleFor > 0.0f) {
            idleFor -= GetWorld().Time().deltaTime;
            if (idleFor <= 0.0f) WalkOn();
            return;
        }
        if (agent->PathPending() || agent->RemainingDistance() > 0.5f) return;
        agent->SetIsStopped(true);
        animator->SetBool(WalkId, false);
        animator->SetBool(IdleId, true);
        idleFor = 1.0f;
    }

private:
    static constexpr AnimatorParameterId WalkId = Animator::StringToHash("Walk");
    static constexpr AnimatorParameterId IdleId = Animator::StringToHash("Idle2");

    void WalkOn() {
        ++walks;
        next = (next + 1) % places.size();
        agent->SetIsStopped(false);
        agent->SetDestination(places[next]);
        animator->SetBool(IdleId, false);
        animator->SetBool(WalkId, true);
    }

    std::span<const Vector3> places;
    std::size_t next;
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    float idleFor = 0.0f;
};

constexpr std::array<Vector3, 6> Route{TwoStoreyRoom::GroundFrontLeft, TwoStoreyRoom::UpperFarLeft, TwoStoreyRoom::GroundMiddle,
                                       TwoStoreyRoom::UpperMiddle,     Vector3{11.0f, 0.0f, 2.0f},   Vector3{2.0f, 0.0f, 6.5f}};

void BM_WalkingFrame(benchmark::State& state) {
    World world;
    NavMeshSurface& surface = world.CreateObject("Room").AddComponent<NavMeshSurface>();
    if (!surface.Build(TwoStoreyRoom::Geometry())) {
        state.SkipWithError(surface.BuildError().c_str());
        return;
    }
    const auto controller = MakeFigureController(FigureKind::Person);
    std::array<Wanderer*, 3> wanderers{};
    for (std::size_t walker = 0; walker < wanderers.size(); ++walker) {
        GameObject& figure = TestFigures::Person(world);
        figure.GetTransform().SetPosition(Route[walker * 2]);
        figure.AddComponent<NavMeshAgent>(Ref<NavMeshSurface>(&surface));
        figure.AddComponent<Animator>(controller);
        wanderers[walker] = &figure.AddComponent<Wanderer>(Route, walker * 2);
    }
    // Warm up: every path planned, every fade taken once.
    for (int frame = 0; frame < 60 * 30; ++frame) world.Step();

    int walksBefore = 0;
    for (const Wanderer* wanderer : wanderers) walksBefore += wanderer->walks;
    const std::uint64_t before = AllAllocations();
    const auto start = Clock::now();
    for (auto _ : state) world.Step();
    // Read both before writing a counter: a counter's name is an allocation.
    const double microseconds = MicrosecondsSince(start);
    const std::uint64_t allocations = AllAllocations() - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame_walking"] = microseconds / frames;
    state.counters["allocs_per_frame_walking"] = static_cast<double>(allocations) / frames;
    int walks = -walksBefore;
    for (const Wanderer* wanderer : wanderers) walks += wanderer->walks;
    state.counters["walks"] = walks;
}
BENCHMARK(BM_WalkingFrame);

} // namespace
