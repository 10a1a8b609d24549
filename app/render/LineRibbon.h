#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {
class LineRenderer;
}

namespace App {

// How a stretch of a path line shows: filled, or one of the faded dashes of
// the part still to fill.
enum class RibbonStroke : std::uint8_t { Filled, Dash };

// One quad of a path line's ribbon, in the world: the ribbon lies flat on
// the ground (its width across the world's up), so any renderer that
// projects world points, with or without a depth buffer, draws it right.
struct RibbonPiece {
    // Start left, start right, end right, end left.
    std::array<Engine::Vector3, 4> corners;
    RibbonStroke stroke = RibbonStroke::Filled;
    // Goes on from the piece before it: the same stroke, its start edge
    // that piece's end edge, so the two can share their corners.
    bool joinsPrevious = false;
};

// The colours of a line's two strokes: its material's colour, and that
// colour faded for the part still to fill.
struct RibbonColors {
    Engine::Color filled;
    Engine::Color dashed;
};
[[nodiscard]] RibbonColors RibbonColorsOf(const Engine::LineRenderer& line);

// The ribbon of a line from its start to its end. The material's
// "_FillingValue" says how much is still to fill, 0 (the whole line filled)
// to 1 (none of it): the filled part runs from the start, the rest is
// dashes counted from the start, so they stay in place as the fill passes
// over them. A material without the value shows a filled line; a line of
// fewer than two distinct points, no width or a point that is not finite
// has no ribbon. Replaces what `out` held and keeps its storage.
void BuildLineRibbon(const Engine::LineRenderer& line, std::vector<RibbonPiece>& out);

} // namespace App
