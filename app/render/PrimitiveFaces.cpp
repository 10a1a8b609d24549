/*
 * Breaks unit shapes into convex faces and passes them one by one to a FaceSink, with coordinates
 * inside a box from -0.5 to 0.5. The corners are temporaries or locals, so a sink that needs them
 * after Face returns has to copy them. A card takes two steps: CardOutline shapes the face in
 * world units and scales it back into the box, and CardSideFaces raises that outline into side
 * strips.
 */
#include "app/render/PrimitiveFaces.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Vector3;

namespace {
Polygon3 Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Polygon3 quad;
    quad.Add(a);
    quad.Add(b);
    quad.Add(c);
    quad.Add(d);
    return quad;
}

float SafeDivide(float value, float by) { return std::fabs(by) > 1e-6f ? value / by : 0.0f; }
} // namespace

// In each quad the cross product of the first two edges points along the given normal, so a
// changed corner order has to keep that turn.
void CubeFaces(FaceSink& sink) {
    constexpr float h = 0.5f;
    sink.Face(Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}), {0, 0, -1}, FacePart::Side);
    sink.Face(Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}), {0, 0, 1}, FacePart::Side);
    sink.Face(Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}), {-1, 0, 0}, FacePart::Side);
    sink.Face(Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}), {1, 0, 0}, FacePart::Side);
    sink.Face(Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}), {0, -1, 0}, FacePart::Bottom);
    sink.Face(Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}), {0, 1, 0}, FacePart::Top);
}

void CylinderFaces(int segments, FaceSink& sink) {
    // Each strip adds one corner to both caps, so the upper limit keeps the caps whole.
    const int count = std::clamp(segments, 3, Polygon3::kMaxPoints);
    Polygon3 top;
    Polygon3 bottom;
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * Engine::Mathf::Pi * static_cast<float>(i) / static_cast<float>(count);
        // Not wrapped back to 0 on the last strip: with four strips it runs from 270 to 360
        // degrees, whose middle is 315, while 270 and 0 would average to 135, the opposite side.
        const float nextAngle = 2.0f * Engine::Mathf::Pi * static_cast<float>(i + 1) / static_cast<float>(count);
        const Vector3 at{std::cos(angle) * 0.5f, 0.0f, std::sin(angle) * 0.5f};
        const Vector3 next{std::cos(nextAngle) * 0.5f, 0.0f, std::sin(nextAngle) * 0.5f};
        const float middle = (angle + nextAngle) * 0.5f;
        sink.Face(Quad(at + Vector3{0, -0.5f, 0}, at + Vector3{0, 0.5f, 0}, next + Vector3{0, 0.5f, 0},
                       next + Vector3{0, -0.5f, 0}),
                  {std::cos(middle), 0.0f, std::sin(middle)}, FacePart::Side);
        top.Add(at + Vector3{0, 0.5f, 0});
        bottom.Add(at + Vector3{0, -0.5f, 0});
    }
    sink.Face(bottom, {0, -1, 0}, FacePart::Bottom);
    sink.Face(top, {0, 1, 0}, FacePart::Top);
}

void QuadFaces(FaceSink& sink) {
    constexpr float h = 0.5f;
    sink.Face(Quad({-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}), {0, 0, -1}, FacePart::Top);
}

void PlaneFaces(FaceSink& sink) {
    constexpr float h = 0.5f;
    sink.Face(Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}), {0, 1, 0}, FacePart::Top);
}

Polygon CardOutline(const Vector3& scale, float radius, float inset, int segmentsPerCorner) {
    const float width = std::fabs(scale.x);
    const float length = std::fabs(scale.z);
    // With scale x 2 and z 3, radius 0.2 and inset 0.1, the face is 1.8 by 2.8 with corners of
    // 0.1, and its right edge at 0.9 comes back as 0.45.
    const float shrink = std::clamp(inset, 0.0f, std::min(width, length) * 0.45f);
    const Engine::Rect face{-width * 0.5f + shrink, -length * 0.5f + shrink, width - 2.0f * shrink,
                            length - 2.0f * shrink};
    const Polygon world = RoundedRectangle(face, std::max(0.0f, radius - shrink), segmentsPerCorner);
    // Back into the unit box: corners stay circular in the world.
    Polygon local;
    for (const Engine::Vector2& point : world) local.Add({SafeDivide(point.x, width), SafeDivide(point.y, length)});
    return local;
}

// Needs the outline counter-clockwise, as CardOutline returns it; the other order would turn the
// normals inwards. They are normals of the unit box, which Placement::Normal can turn into world
// ones.
void CardSideFaces(const Polygon& outline, FaceSink& sink) {
    const int count = outline.Count();
    for (int i = 0; i < count; ++i) {
        const Engine::Vector2 a = outline[i];
        const Engine::Vector2 b = outline[(i + 1) % count];
        const Engine::Vector2 edge = b - a;
        // Counter-clockwise seen from above (+y) in x-z: the outside is to the right of the edge.
        const Vector3 normal = Vector3{edge.y, 0.0f, -edge.x}.Normalized();
        sink.Face(Quad({a.x, -0.5f, a.y}, {a.x, 0.5f, a.y}, {b.x, 0.5f, b.y}, {b.x, -0.5f, b.y}), normal, FacePart::Side);
    }
}

} // namespace App
