// Costs of the tween engine and of waiting routines: time per running
// tween per frame, and heap allocations in steady frames and per start.
#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tweens/EaseShapes.h"
#include "engine/tweens/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using namespace Engine;

// Owns the waiting routines, as any game component would. Routines asked
// for by `startsNextUpdate` start in its Update, the usual place.
class Waiter final : public Component {
public:
    Routine WaitInALoop(float seconds) {
        while (true) co_await WaitForSeconds(seconds);
    }
    Routine WaitOnce() { co_await WaitForSeconds(1.0f); }

    int startsNextUpdate = 0;

protected:
    void Update() override {
        for (; startsNextUpdate > 0; --startsNextUpdate) StartRoutine(WaitOnce());
    }
};

// Runs frames and returns the nanoseconds they took on average.
double TimeFrames(benchmark::State& state, World& world) {
    double nanoseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        nanoseconds += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    return nanoseconds / static_cast<double>(state.iterations());
}

// Endless float tweens on plain floats through a getter and a setter.
void StartFloatTweens(std::vector<float>& values) {
    for (float& value : values) {
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 2.0f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_TweenFrame(benchmark::State& state) {
    World world;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    StartFloatTweens(values);
    world.Step();
    state.counters["ns_per_tween"] = TimeFrames(state, world) / static_cast<double>(values.size());
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Arg(64000);

// The floor under any tween engine: the plainest packed loop that does a
// float tween's frame. Advance a clock (back to the start at the loop's
// end), ease it, interpolate, store through an index into the values.
class TweenFloor {
public:
    explicit TweenFloor(std::size_t count)
        : clocks(count), inverseDurations(count, 1.0f), froms(count), changes(count, 1.0f), indices(count), values(count) {
        std::iota(indices.begin(), indices.end(), 0u);
    }

    void Frame(float step) {
        for (std::size_t i = 0; i < clocks.size(); ++i) {
            float clock = clocks[i] + step;
            float linear = clock * inverseDurations[i];
            if (linear >= 1.0f) {
                clock = 0.0f;
                linear = 0.0f;
            }
            clocks[i] = clock;
            values[indices[i]] = froms[i] + changes[i] * EaseShapes::InOutQuad(linear);
        }
        benchmark::DoNotOptimize(values.data());
    }

private:
    std::vector<float> clocks;
    std::vector<float> inverseDurations;
    std::vector<float> froms;
    std::vector<float> changes;
    std::vector<std::uint32_t> indices;
    std::vector<float> values;
};

double Nanoseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::nano>(to - from).count();
}

void BM_TweenFloor(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    TweenFloor floor(count);
    double nanoseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        floor.Frame(FixedStep);
        nanoseconds += Nanoseconds(start, std::chrono::steady_clock::now());
    }
    state.counters["ns_per_tween"] = nanoseconds / static_cast<double>(state.iterations() * count);
}
BENCHMARK(BM_TweenFloor)->Arg(1000)->Arg(64000)->Arg(256000);

// The tween engine's own step (not the rest of the world's frame) over
// endless yoyo tweens on plain floats, against the floor in the same run:
// each iteration times one tween step and one floor frame back to back,
// so that the ratio sees the same machine load on both sides.
void BM_TweenLane(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    World world;
    std::vector<float> values(count);
    for (float& value : values) Tweens::To(value, 2.0f, 1.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    // The first frames start the tweens and take them into their lanes.
    world.Step();
    world.Step();
    TweenSystem& tweens = world.System<TweenSystem>();
    TweenFloor floor(count);
    double tweenNanoseconds = 0.0;
    double floorNanoseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tweens.Tick(world);
        const auto between = std::chrono::steady_clock::now();
        floor.Frame(FixedStep);
        const auto end = std::chrono::steady_clock::now();
        tweenNanoseconds += Nanoseconds(start, between);
        floorNanoseconds += Nanoseconds(between, end);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = tweenNanoseconds / (frames * static_cast<double>(count));
    state.counters["floor_ns_per_tween"] = floorNanoseconds / (frames * static_cast<double>(count));
    state.counters["tween_over_floor"] = tweenNanoseconds / floorNanoseconds;
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenLane)->Arg(1000)->Arg(64000)->Arg(256000);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    World world;
    std::vector<float> values(1000);
    StartFloatTweens(values);
    Waiter& waiter = world.CreateObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) waiter.StartRoutine(waiter.WaitInALoop(0.05f + 0.001f * static_cast<float>(i % 50)));
    for (int i = 0; i < 120; ++i) world.Step();
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) world.Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyFrameAllocations);

// Starts a batch of something per iteration once warm, counting the heap
// allocations of the starts and of the frame that takes them in.
template <class Start, class End>
void CountStartAllocations(benchmark::State& state, const char* counter, Start start, End end) {
    constexpr int Batch = 100;
    World world;
    const auto round = [&] {
        for (int i = 0; i < Batch; ++i) start(world);
        world.Step();
    };
    const auto finish = [&] {
        end(world);
        world.Step();
    };
    round();
    finish();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        round();
        allocations += Bench::AllocationCount() - before;
        finish();
    }
    state.counters[counter] = static_cast<double>(allocations) / static_cast<double>(state.iterations() * Batch);
}

float benchValue = 0.0f;

Tween StartValueTween(float duration) {
    return Tweens::To([] { return benchValue; }, [](float v) { benchValue = v; }, 1.0f, duration);
}

void BM_TweenStartAllocations(benchmark::State& state) {
    CountStartAllocations(
        state, "allocs_per_tween_start",
        [](World&) { StartValueTween(1.0f).SetEase(Ease::OutCubic).SetId("SpendMoney").OnComplete([] { benchValue = 0.0f; }); },
        [](World&) { Tweens::Kill("SpendMoney"); });
}
BENCHMARK(BM_TweenStartAllocations);

void BM_SequenceStartAllocations(benchmark::State& state) {
    CountStartAllocations(
        state, "allocs_per_sequence_start",
        [](World&) {
            Tweens::Sequence()
                .Append(StartValueTween(0.5f))
                .Join(StartValueTween(0.25f).SetEase(Ease::OutBack))
                .AppendCallback([] { benchValue = 0.0f; })
                .SetId("StarTween");
        },
        [](World&) { Tweens::Kill("StarTween"); });
}
BENCHMARK(BM_SequenceStartAllocations);

void BM_WaitStartAllocations(benchmark::State& state) {
    Waiter* waiter = nullptr;
    CountStartAllocations(
        state, "allocs_per_wait_start",
        [&waiter](World& world) {
            if (waiter == nullptr) waiter = &world.CreateObject("waiter").AddComponent<Waiter>();
            ++waiter->startsNextUpdate;
        },
        [&waiter](World&) { waiter->StopAllRoutines(); });
}
BENCHMARK(BM_WaitStartAllocations);

void BM_RoutineResume(benchmark::State& state) {
    constexpr int Routines = 1000;
    World world;
    Waiter& waiter = world.CreateObject("waiter").AddComponent<Waiter>();
    // A zero wait is over in the next frame: every routine resumes every frame.
    for (int i = 0; i < Routines; ++i) waiter.StartRoutine(waiter.WaitInALoop(0.0f));
    world.Step();
    state.counters["ns_per_resume"] = TimeFrames(state, world) / Routines;
}
BENCHMARK(BM_RoutineResume);

} // namespace
