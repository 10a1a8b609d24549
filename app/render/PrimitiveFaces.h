#pragma once

#include "app/render/Polygon.h"

#include "engine/math/Vector3.h"

#include <cstdint>

namespace App {

// Which part of a solid a face belongs to, for the painters' looks.
enum class FacePart : std::uint8_t { Top, Bottom, Side };

// Receives the faces of a unit primitive in the object's local space, each
// a convex polygon with its outward normal.
class FaceSink {
public:
    virtual ~FaceSink() = default;
    virtual void Face(const Polygon3& corners, const Engine::Vector3& normal, FacePart part) = 0;
};

// The unit cube centred on the origin; its top is +y.
void CubeFaces(FaceSink& sink);

// A cylinder of radius 0.5 and height 1 standing on the y axis, its round
// side in the given number of flat strips.
void CylinderFaces(int segments, FaceSink& sink);

// The unit quad in the x-y plane, facing -z (towards a camera that looks along +z).
void QuadFaces(FaceSink& sink);

// The unit plane in the x-z plane, facing +y.
void PlaneFaces(FaceSink& sink);

// The outline of a card's face in its local x-z plane (returned as x, y =
// local x, z), counter-clockwise seen from above. The card is the unit box
// stretched by `scale`; its corners are rounded by `radius` world units so
// that they stay round however the box is stretched, and `inset` world
// units are taken off every edge.
[[nodiscard]] Polygon CardOutline(const Engine::Vector3& scale, float radius, float inset, int segmentsPerCorner);

// The rounded sides of a card whose face has the given outline, between
// local heights -0.5 and 0.5.
void CardSideFaces(const Polygon& outline, FaceSink& sink);

} // namespace App
