#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/LineRibbon.h"

#include <vector>

namespace Engine {
class LineRenderer;
}

namespace App {

// Paints a path line's ribbon (see LineRibbon) through the camera into a
// draw list, in painter's order: a stroke that goes on from piece to piece
// is one strip with shared corners (no seams where pieces meet) and a soft
// fringe along both sides; a piece that crosses the eye plane is clipped
// on its own. Touches only the draw list, from its current item on; the
// caller starts the item. Keeps its scratch list, so a steady frame
// allocates nothing.
class LinePainter {
public:
    void Paint(DrawList& list, const CameraView& view, const Engine::LineRenderer& line);

private:
    std::vector<RibbonPiece> pieces;
};

} // namespace App
