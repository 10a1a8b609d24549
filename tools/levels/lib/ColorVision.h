#pragma once

#include "tools/levels/lib/ColorSpace.h"

#include <array>
#include <string_view>

namespace LevelTools {

// The ways of seeing a level's colours are checked under: normal trichromatic
// vision and the three complete dichromacies.
enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };

// Every vision, normal first.
inline constexpr std::array<Vision, 4> kAllVisions = {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia,
                                                      Vision::Tritanopia};

// A short lower-case name for messages: "normal", "deuteranopia", ...
[[nodiscard]] std::string_view VisionName(Vision vision);

// What a viewer with the given vision sees, in linear RGB clamped to 0..1.
[[nodiscard]] LinearRgb Simulate(const LinearRgb& linear, Vision vision);

// An sRGB colour as the viewer perceives it, in OKLab.
[[nodiscard]] OkLab Perceived(const Engine::Color& srgb, Vision vision);

} // namespace LevelTools
