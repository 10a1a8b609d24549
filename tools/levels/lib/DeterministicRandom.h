#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace LevelTools {

// Random draws that come out the same with every standard library: the
// Mersenne Twister's output is fixed by the standard, the standard
// distributions are not, so the draws are made here.
class DeterministicRandom {
public:
    explicit DeterministicRandom(std::uint32_t seed) : engine(seed) {}

    // A uniform integer from low to high inclusive (low <= high), by rejection
    // so that no value is favoured.
    [[nodiscard]] int UniformInt(int low, int high);

    // Puts the values in a uniformly random order (Fisher-Yates).
    template <typename T>
    void Shuffle(std::vector<T>& values) {
        for (int i = static_cast<int>(values.size()) - 1; i > 0; --i) {
            std::swap(values[i], values[UniformInt(0, i)]);
        }
    }

private:
    std::mt19937 engine;
};

} // namespace LevelTools
