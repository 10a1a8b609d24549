#pragma once

#include <cstdint>

namespace Engine {

// A small, fast, seedable generator (xoshiro128**) with the uniform draws
// the game needs. Its sequence is the same on every platform and compiler.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { InitState(seed); }

    void InitState(std::uint64_t seed);
    [[nodiscard]] std::uint32_t NextUInt();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    [[nodiscard]] float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    [[nodiscard]] float Value();

private:
    std::uint32_t state[4]{};
};

} // namespace Engine
