#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"

namespace Engine {
class LineRenderer;
}

namespace App {

// Paints a path line as a ribbon lying flat in the world (its width across
// the ground), seen through the camera, so it narrows and foreshortens with
// depth like the map it lies on. The material's "_FillingValue" says how
// much is still to fill, 0 (the whole line filled) to 1 (none of it): the
// filled part from the start is drawn in the material's colour, the rest as
// faded dashes that stay in place as the fill passes over them. A material
// without the value shows a filled line.
//
// Touches only the draw list, from its current item on; the caller starts
// the item. Allocates nothing.
void PaintLine(DrawList& list, const CameraView& view, const Engine::LineRenderer& line);

} // namespace App
