#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/CatmullRomPath.h"
#include "engine/tweens/Tween.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A smooth open path through control points given in the object's own
// space (a Catmull-Rom curve through every point), measured by length: a
// ratio r along it is the point r of the whole length from the start,
// however unevenly the control points are spaced. The map's winding path
// between two nodes is one.
//
// Points that are not finite are left out (with a warning), as is a point
// equal to the one before it. A path of one point is that point; a path of
// none is the object's position.
class Spline final : public Component {
public:
    [[nodiscard]] const std::vector<Vector3>& Points() const noexcept { return points; }
    void SetPoints(std::vector<Vector3> values);
    // The length in the object's own space (the world's too unless scaled).
    [[nodiscard]] float Length() const noexcept { return curve.Length(); }
    // Counts every change of the points, so that followers can see one.
    [[nodiscard]] std::uint32_t Revision() const noexcept { return revision; }

    // The world point at a ratio (clamped to 0..1) of the length.
    [[nodiscard]] Vector3 PointAt(float ratio) const;
    // The direction of travel there, in the world, of unit length; the
    // object's forward axis when the path has no length.
    [[nodiscard]] Vector3 DirectionAt(float ratio) const;
    // Fills the list with count world points spaced evenly by length from
    // the start to the end (at least two), for drawing the path as a line.
    void Sample(int count, std::vector<Vector3>& out) const;

private:
    [[nodiscard]] Vector3 LocalPointAt(float ratio) const;

    std::vector<Vector3> points;
    CatmullRomPath curve;
    std::uint32_t revision = 0;
};

// Places an object at a ratio of a spline's length: the walking figure on
// the map's path. Setting the ratio moves the object at once, and every
// frame after the tweens it is placed again in case the path moved.
class SplineCursor final : public Component {
public:
    [[nodiscard]] Spline* GetSpline() const { return spline.Get(); }
    void SetSpline(Spline* value);
    // The object moved along the path; this cursor's own object unless set.
    [[nodiscard]] GameObject* MovedObject() const;
    void SetMovedObject(GameObject* value);
    // Whether the moved object also turns to face along the path.
    [[nodiscard]] bool FacesAlong() const noexcept { return facesAlong; }
    void SetFacesAlong(bool value);

    [[nodiscard]] float Ratio() const noexcept { return ratio; }
    // Clamped to 0..1; not a number reads as 0.
    void SetRatio(float value);
    // Tweens the ratio from its current value; the tween dies with the cursor.
    Tween TweenRatio(float to, float duration);

    // Puts the moved object where the ratio says now.
    void Place();

protected:
    void LateUpdate() override;

private:
    Ref<Spline> spline;
    Ref<GameObject> moved;
    float ratio = 0.0f;
    bool facesAlong = false;
};

} // namespace Engine
