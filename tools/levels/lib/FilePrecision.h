#pragma once

#include <cmath>

namespace LevelTools {

// Level files keep four decimals. Generated values are rounded to them at
// once, so a level reads back from its file exactly as it was made.
[[nodiscard]] inline float RoundForFile(double value) {
    const double rounded = std::round(value * 10000.0) / 10000.0;
    // Never write a negative zero.
    return rounded == 0.0 ? 0.0f : static_cast<float>(rounded);
}

} // namespace LevelTools
