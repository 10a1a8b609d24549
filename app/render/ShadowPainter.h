#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/Placement.h"
#include "app/render/Shading.h"

#include "engine/ui/MeshFilter.h"

namespace App {

// Soft drop shadows on a horizontal surface: each solid's outline is cast
// along the light onto the surface and drawn as a blurred, see-through
// blob that grows softer and fainter the higher the solid floats.
class ShadowPainter {
public:
    ShadowPainter(DrawList& list, const CameraView& view, const SceneLight& light, float surfaceHeight);

    // The shadow of a solid of this shape; solids below the surface cast none.
    // A lifted (selected) card, `lift` 0..1 of the way up, throws its shadow
    // further, larger and softer than its height alone would, so that the
    // lift reads even under a camera looking straight down.
    void Cast(const Placement& placement, Engine::PrimitiveShape shape, bool isCard, float lift = 0.0f);

    // The direction shadows are cast in: the light's, steepened so that a
    // low light does not throw shadows across the whole table.
    [[nodiscard]] static Engine::Vector3 CastDirection(const SceneLight& light);

private:
    // Where a world point's shadow falls on the surface, as (x, z).
    [[nodiscard]] Engine::Vector2 OnSurface(const Engine::Vector3& point) const;
    void Fill(const Polygon& footprint, float height, float lift);

    DrawList& list;
    const CameraView& view;
    Engine::Vector3 direction;
    float surface;
};

} // namespace App
