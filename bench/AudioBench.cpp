// Start-up cost of the game's sound: synthesising every effect, which the
// program does before its first frame, and what one played effect costs a
// frame once the output is warm (no allocation).
#include "bench/support/AllocationCounter.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SoundBank.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

void BM_SynthesiseAllSounds(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        const Engine::SoundBank bank = Engine::SoundBank::Synthesise();
        samples = 0;
        for (const Engine::SoundEffect effect : Engine::kSoundEffects) samples += bank.Samples(effect).size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
// Each iteration is one whole start-up's synthesis, timed in milliseconds.
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_PlayEffect(benchmark::State& state) {
    Engine::RecordingAudio audio(1 << 20);
    double at = 0.0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // A new moment every call, so the retrigger guard lets every one through.
        at += Engine::AudioService::kRetriggerSeconds;
        audio.Play(Engine::SoundEffect::CardLift, at);
        if (audio.Played().size() == audio.Played().capacity()) audio.Clear();
    }
    state.counters["allocs_per_play"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayEffect);

} // namespace
