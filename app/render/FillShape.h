#pragma once

#include "app/render/Polygon.h"

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace App {

// The visible part of a filled image: its outline, and whether it is to be
// filled as a fan from `centre` (a radial fill is not convex once it passes
// half a turn, but every point of it is seen from the centre).
struct FilledShape {
    Polygon outline;
    Engine::Vector2 centre;
    bool fanFromCentre = false;
};

// Cuts a convex shape, lying in `bounds`, down to the filled fraction:
// horizontal fills keep a band from the left (origin 0) or the right
// (origin 1), vertical fills from the bottom (0) or the top (1), radial
// fills a sector around the centre of `bounds` starting at the bottom (0),
// right (1), top (2) or left (3) and sweeping clockwise or not. Points are
// in a y-up frame. An amount of 0 leaves nothing, 1 the whole shape.
[[nodiscard]] FilledShape FillShape(const Polygon& shape, const Engine::Rect& bounds, Engine::FillMethod method,
                                    Engine::FillOrigin origin, bool clockwise, float amount);

} // namespace App
