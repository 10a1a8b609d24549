#include "tools/levels/lib/ColorFamilies.h"

#include "tools/levels/lib/ColorSpace.h"

#include <array>

namespace LevelTools {
namespace {

// Endpoints as (lightness, chroma, hue). Neighbouring hues differ in where
// their lightness runs and how their hue turns on the way, which keeps the
// gradients apart for dichromats too. Searched numerically against the
// colour rules with decks of every size from 2 to 7.
constexpr std::array<ColorFamily, 7> kPalette = {{
    {"Rose", {0.722, 0.090, 1.9}, {0.414, 0.165, 339.4}},
    {"Gold", {0.927, 0.194, 103.6}, {0.549, 0.109, 87.2}},
    {"Lime", {0.924, 0.171, 128.0}, {0.581, 0.099, 125.6}},
    {"Mint", {0.867, 0.206, 155.9}, {0.451, 0.082, 165.7}},
    {"Sky", {0.897, 0.071, 203.0}, {0.584, 0.081, 248.8}},
    {"Iris", {0.735, 0.138, 279.2}, {0.363, 0.210, 286.4}},
    {"Lilac", {0.783, 0.127, 313.0}, {0.412, 0.163, 304.4}},
}};

OkLab Lerp(const OkLab& from, const OkLab& to, double t) {
    return {from.L + (to.L - from.L) * t, from.a + (to.a - from.a) * t, from.b + (to.b - from.b) * t};
}

} // namespace

std::span<const ColorFamily> Palette() { return kPalette; }

std::vector<Engine::Color> Gradient(const ColorFamily& family, int steps) {
    const OkLab first = OkLabFromLch(family.first.lightness, family.first.chroma, family.first.hueDegrees);
    const OkLab last = OkLabFromLch(family.last.lightness, family.last.chroma, family.last.hueDegrees);
    std::vector<Engine::Color> colors;
    for (int step = 0; step < steps; ++step) {
        const double t = steps > 1 ? static_cast<double>(step) / (steps - 1) : 0.0;
        colors.push_back(EncodeSrgb(OkLabToLinear(Lerp(first, last, t))));
    }
    return colors;
}

} // namespace LevelTools
