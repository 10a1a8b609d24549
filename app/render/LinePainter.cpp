/*
 * Turns a path line into triangles: the line is cut into ribbon pieces in world space, then each
 * piece is moved to eye space, projected and added to the draw list as a body with a fading
 * fringe. Pieces must arrive in line order, because a joined piece starts from the vertices its
 * predecessor left in `end`, and `open` says whether those can be used.
 */
#include "app/render/LinePainter.h"

#include "app/render/Paint.h"
#include "app/render/Shading.h"

#include <algorithm>
#include <iterator>

namespace App {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// The soft fringe along both sides, in window pixels.
constexpr float kFeather = 1.0f;

class RibbonPainter {
public:
    RibbonPainter(DrawList& target, const CameraView& eye, Rgba8 filled, Rgba8 dashed)
        : list(target), view(eye), filledColor(filled), dashColor(dashed) {}

    void Piece(const RibbonPiece& piece) {
        const Rgba8 color = piece.stroke == RibbonStroke::Filled ? filledColor : dashColor;
        Vector3 corners[4];
        for (std::size_t i = 0; i < 4; ++i) corners[i] = view.ToEye(piece.corners[i]);
        const bool behind = std::any_of(std::begin(corners), std::end(corners),
                                        [this](const Vector3& eye) { return eye.z < view.NearClip(); });
        if (behind) {
            // Crossing the eye plane: the visible part of this piece on its own.
            Polygon3 quad;
            for (const Vector3& corner : corners) quad.Add(corner);
            FillConvex(list, view.ProjectClipped(quad), color, kFeather);
            // The clipped piece left no cross-section in `end`, so the next one must make its own
            // start even if it joins.
            open = false;
            return;
        }
        if (!open || !piece.joinsPrevious) end = Cross(corners[0], corners[1], color);
        const Section start = end;
        // Corners run around the quad, so the end edge is passed as 3 then 2 to keep left first. A
        // separate piece adds eight vertices, a joined one four.
        end = Cross(corners[3], corners[2], color);
        list.AddTriangle(start.left, start.right, end.right);
        list.AddTriangle(start.left, end.right, end.left);
        list.AddTriangle(start.outerLeft, start.left, end.left);
        list.AddTriangle(start.outerLeft, end.left, end.outerLeft);
        list.AddTriangle(start.right, start.outerRight, end.outerRight);
        list.AddTriangle(start.right, end.outerRight, end.right);
        open = true;
    }

private:
    // The vertices of one cross-section: its two edges and their fringes.
    struct Section {
        int left = 0;
        int right = 0;
        int outerLeft = 0;
        int outerRight = 0;
    };

    Section Cross(const Vector3& leftEye, const Vector3& rightEye, Rgba8 color) {
        const Vector2 left = view.EyeToWindow(leftEye);
        const Vector2 right = view.EyeToWindow(rightEye);
        const Vector2 across = left - right;
        const float length = across.Magnitude();
        // Scales the edge-to-edge vector to kFeather pixels: edges 4 pixels apart give a factor of
        // 0.25 and an offset 1 pixel long. Edges that nearly coincide get no offset, which avoids
        // dividing by a length near zero.
        const Vector2 out = length > 1e-4f ? across * (kFeather / length) : Vector2{};
        const Rgba8 clear{color.r, color.g, color.b, 0};
        Section section;
        section.left = list.AddVertex(left, color);
        section.right = list.AddVertex(right, color);
        section.outerLeft = list.AddVertex(left + out, clear);
        section.outerRight = list.AddVertex(right - out, clear);
        return section;
    }

    DrawList& list;
    const CameraView& view;
    Rgba8 filledColor;
    Rgba8 dashColor;
    Section end;
    bool open = false;
};

} // namespace

void LinePainter::Paint(DrawList& list, const CameraView& view, const Engine::LineRenderer& line) {
    BuildLineRibbon(line, pieces);
    if (pieces.empty()) return;
    const RibbonColors colors = RibbonColorsOf(line);
    // A new painter for each line starts with `open` false, so no strip runs on from one line into
    // the next.
    RibbonPainter ribbon(list, view, ToRgba8(colors.filled), ToRgba8(colors.dashed));
    for (const RibbonPiece& piece : pieces) ribbon.Piece(piece);
}

} // namespace App
