// Latency of one preference write and one read on the SQLite save, the
// cost a setter or getter adds to the frame it runs in.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A save in a fresh temporary folder holding about as many keys as a
// player's save after a few rooms, removed when the benchmark ends.
class BenchSave {
public:
    BenchSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "huedeck-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        store = Engine::SqlitePreferenceStore::Open(folder / "save.db");
        if (!store) throw std::runtime_error("the save did not open");
        for (int item = 0; item < 100; ++item) store->SetInt("Item_" + std::to_string(item) + "_Level_", item % 6);
    }
    ~BenchSave() {
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    BenchSave(const BenchSave&) = delete;
    BenchSave& operator=(const BenchSave&) = delete;

    [[nodiscard]] Engine::SqlitePreferenceStore& Store() const { return *store; }

private:
    std::filesystem::path folder;
    std::unique_ptr<Engine::SqlitePreferenceStore> store;
};

// Median of the samples in microseconds; the mean would be pulled up by the
// odd WAL checkpoint, which is not what a typical call costs.
double MedianMicroseconds(std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

template <class Call>
void MeasureEach(benchmark::State& state, const char* counter, Call call) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters[counter] = MedianMicroseconds(samples);
}

void PrefsWriteInt(benchmark::State& state) {
    const BenchSave save;
    const std::string key = "EBTimerSeconds";
    std::int32_t value = 0;
    MeasureEach(state, "us_per_write", [&] { save.Store().SetInt(key, ++value); });
}
BENCHMARK(PrefsWriteInt);

void PrefsReadInt(benchmark::State& state) {
    const BenchSave save;
    const std::string key = "Item_42_Level_";
    MeasureEach(state, "us_per_read", [&] { benchmark::DoNotOptimize(save.Store().GetInt(key, 0)); });
}
BENCHMARK(PrefsReadInt);

} // namespace
