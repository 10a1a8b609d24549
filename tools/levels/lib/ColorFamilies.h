#pragma once

#include "engine/math/Color.h"

#include <span>
#include <string_view>
#include <vector>

namespace LevelTools {

// A colour in OKLab's polar form: lightness, chroma and hue angle in degrees.
struct OkLch {
    double lightness = 0.0;
    double chroma = 0.0;
    double hueDegrees = 0.0;
};

// One colour family: a gradient from its step-0 colour (a deck's main card)
// to its last step, interpolated in OKLab.
struct ColorFamily {
    std::string_view name;
    OkLch first;
    OkLch last;
};

// The game's colour families. Every family runs from light at step 0 to
// dark at its last step, so lightness falls step by step. All of them
// together pass the colour rules in normal vision and under each simulated
// dichromacy, whatever the card counts (2 to 7) of their decks.
[[nodiscard]] std::span<const ColorFamily> Palette();

// The family's colours for a deck of the given number of cards, step 0
// first: evenly spaced along the straight OKLab line between the endpoints,
// as opaque sRGB. A single step is the step-0 colour.
[[nodiscard]] std::vector<Engine::Color> Gradient(const ColorFamily& family, int steps);

} // namespace LevelTools
