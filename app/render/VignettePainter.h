#pragma once

#include "app/render/DrawList.h"

#include "engine/math/Vector2.h"

namespace Engine {
class Vignette;
}

namespace App {

// Paints a vignette over the whole window as one item: a coarse grid whose
// corners carry the vignette's coverage, so the rasteriser blends small
// gradient cells (a triangle is blended over its whole bounding box) and
// fills the fully covered runs of a row as plain rectangles. Cells the
// vignette leaves clear cost nothing; at intensity 0 nothing is added.
// Allocates nothing beyond the draw list's own growth.
void PaintVignette(DrawList& list, const Engine::Vignette& vignette, Engine::Vector2 windowSize);

} // namespace App
