#include "tools/levels/lib/DeterministicRandom.h"

namespace LevelTools {

int DeterministicRandom::UniformInt(int low, int high) {
    constexpr std::uint64_t kOutcomes = std::uint64_t{1} << 32;
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Draws at or above the largest multiple of the range would favour the
    // small values, so they are drawn again.
    const std::uint64_t limit = kOutcomes - kOutcomes % range;
    std::uint64_t draw = engine();
    while (draw >= limit) {
        draw = engine();
    }
    return static_cast<int>(low + static_cast<std::int64_t>(draw % range));
}

} // namespace LevelTools
