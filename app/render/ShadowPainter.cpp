/*
 * Flattens solids onto a horizontal plane and fills the result as a blurred polygon. Cast slides a
 * few points of each solid along one shared direction and passes their convex hull to Fill, which
 * projects it through the camera and picks opacity and blur from the height. The direction and
 * plane are fixed at construction, while the draw list and view are held by reference and must
 * outlive the painter.
 */
#include "app/render/ShadowPainter.h"

#include "app/render/Paint.h"
#include "app/render/PrimitiveFaces.h"
#include "app/render/SolidPainter.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float kBaseAlpha = 0.42f;
constexpr float kBaseBlur = 0.07f;
constexpr float kBlurPerUnitHeight = 0.22f;
// A lifted card's shadow as if it stood this much higher, and this much larger.
constexpr float kLiftExtraHeight = 0.6f;
constexpr float kLiftGrowth = 0.1f;
} // namespace

ShadowPainter::ShadowPainter(DrawList& list, const CameraView& view, const SceneLight& light, float surfaceHeight)
    : list(list), view(view), direction(CastDirection(light)), surface(surfaceHeight) {}

Vector3 ShadowPainter::CastDirection(const SceneLight& light) {
    const Vector3 travel = -light.towardLight;
    // Capping y at -0.2 keeps the direction pointing down even for a light at or below the
    // horizon, which OnSurface needs for its division. With a unit light vector a shadow moves
    // sideways at most 0.8 / 0.2 = 4 units per unit of height.
    const Vector3 steep{travel.x * 0.8f, std::min(travel.y, -0.2f), travel.z * 0.8f};
    return steep.Normalized();
}

Vector2 ShadowPainter::OnSurface(const Vector3& point) const {
    // Distance along the direction until the plane is reached; the default light shifts a point 1
    // unit up by about 0.22 in x and 0.32 in z.
    const float drop = (point.y - surface) / -direction.y;
    return {point.x + direction.x * drop, point.z + direction.z * drop};
}

void ShadowPainter::Cast(const Placement& placement, Engine::PrimitiveShape shape, bool isCard, float lift) {
    Polygon footprint;
    float lowest = placement.position.y;
    const float boost = std::clamp(lift, 0.0f, 1.0f);
    const Vector3 raise{0.0f, boost * kLiftExtraHeight, 0.0f};
    const auto add = [&](const Vector3& local) {
        const Vector3 world = placement.Point(local);
        // Taken before growing and raising, so the height given to Fill is the real one and the
        // lift is counted there separately.
        lowest = std::min(lowest, world.y);
        // Grown about the solid's middle, then cast from higher up.
        const Vector3 grown = placement.position + (world - placement.position) * (1.0f + boost * kLiftGrowth);
        footprint.Add(OnSurface(grown + raise));
    };
    if (isCard) {
        // The blur rounds the corners anyway; a corner point each keeps the hull small.
        const Polygon outline = CardOutline(placement.scale, SolidPainter::kCardCornerRadius, 0.0f, 1);
        for (const Vector2& point : outline) {
            add({point.x, 0.5f, point.y});
            add({point.x, -0.5f, point.y});
        }
    } else if (shape == Engine::PrimitiveShape::Sphere || shape == Engine::PrimitiveShape::Pin) {
        const float radius = shape == Engine::PrimitiveShape::Pin ? 0.22f : 0.5f;
        for (int i = 0; i < 10; ++i) {
            const float angle = 2.0f * Engine::Mathf::Pi * static_cast<float>(i) / 10.0f;
            add({std::cos(angle) * radius, shape == Engine::PrimitiveShape::Pin ? -0.2f : 0.0f, std::sin(angle) * radius});
        }
    } else {
        for (const float x : {-0.5f, 0.5f}) {
            for (const float y : {-0.5f, 0.5f}) {
                for (const float z : {-0.5f, 0.5f}) add({x, y, z});
            }
        }
    }
    const float height = lowest - surface;
    // A solid sunk by up to 0.02 still casts, as if it touched the surface.
    if (height < -0.02f) return;
    Fill(ConvexHull(footprint), std::max(height, 0.0f), boost);
}

void ShadowPainter::Fill(const Polygon& footprint, float height, float lift) {
    if (footprint.Count() < 3) return;
    Polygon3 eye;
    float depth = 0.0f;
    for (const Vector2& point : footprint) {
        eye.Add(view.ToEye({point.x, surface, point.y}));
        depth += eye[eye.Count() - 1].z;
    }
    depth /= static_cast<float>(eye.Count());
    // The mean depth also sets the blur's scale below, so a footprint whose middle is nearer than
    // the near plane is dropped whole.
    if (depth < view.NearClip()) return;
    const Polygon window = view.ProjectClipped(eye);
    // A lifted card keeps its shadow dark: it should read as raised, not faded.
    const float fade = std::clamp(1.0f - height * 0.22f, 0.35f, 1.0f) * (1.0f + 0.25f * lift);
    const float blur = (kBaseBlur + kBlurPerUnitHeight * (height + 0.5f * lift * kLiftExtraHeight)) * view.PixelsPerUnit(depth);
    // Unlifted at height 1, fade is 0.78 and alpha 84; at height 0 and full lift it is 1.25 and
    // 134, the most a byte has to hold here.
    const Rgba8 color{12, 10, 20, static_cast<std::uint8_t>(std::lround(255.0f * kBaseAlpha * fade))};
    FillSoft(list, window, color, blur);
}

} // namespace App
