// Start-up cost of the game's sound: synthesising every effect, which the
// program does before its first frame; and what a played effect costs a
// frame once the output is warm, alone and on the game's whole path (a
// haptic request reading both settings from the SQLite save), which must
// not allocate.
#include "bench/support/AllocationCounter.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPreferences.h"
#include "shell/HapticManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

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

void BM_HapticRequestWithItsSound(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "huedeck-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path folder = pattern;
    Engine::Services::Set<Engine::PreferenceStore>(Engine::OpenPreferenceStore(folder / "save.db"));
    Engine::Services::Set<Engine::AudioService>(std::make_unique<Engine::RecordingAudio>(1 << 20));
    {
        Engine::World world;
        world.CreateObject("HapticManager").AddComponent<Kiln::Haptic::HapticManager>();
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            // A frame apart, past the lock and the retrigger guard every few frames.
            state.PauseTiming();
            world.Step();
            state.ResumeTiming();
            const std::uint64_t before = Bench::AllocationCount();
            Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Selection);
            allocations += Bench::AllocationCount() - before;
        }
        state.counters["allocs_per_request"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    }
    Engine::Services::Remove<Engine::AudioService>();
    Engine::Services::Remove<Engine::PreferenceStore>();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_HapticRequestWithItsSound)->Iterations(20000);

} // namespace
