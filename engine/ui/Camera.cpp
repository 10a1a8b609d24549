/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices behind that. Screen conversions are viewport conversions scaled by the screen size, and
 * rays start from a viewport point placed on the near plane. Nothing is cached: each call reads
 * the current transform, lens settings and screen size. Enabling adds the camera to the world's
 * Screen, which is also where Main looks.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// NaN is caught first because it fails every comparison and would pass through std::clamp
// unchanged. The upper bound keeps the half angle below 90 degrees, where the tangent has no
// finite value.
void Camera::SetFieldOfView(float degrees) { fieldOfView = std::isnan(degrees) ? 60.0f : std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetOrthographicSize(float halfHeight) {
    // NaN fails the comparison too, so it ends at Epsilon like zero and negative sizes.
    orthographicSize = halfHeight > Mathf::Epsilon ? halfHeight : Mathf::Epsilon;
}

void Camera::SetClipPlanes(float near, float far) {
    // Near is settled first because far is checked against the stored result: near 0.3 with far
    // 0.1 gives far 1.3.
    nearClip = near > Mathf::Epsilon ? near : Mathf::Epsilon;
    farClip = far > nearClip ? far : nearClip + 1.0f;
}

Screen& Camera::GetScreen() const { return GetWorld().System<Screen>(); }

Vector2 Camera::ScreenSize() const { return GetScreen().Size(); }

float Camera::Aspect() const {
    const Vector2 size = ScreenSize();
    return size.x / size.y;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // The camera's placement without scale is a rotation and a translation,
    // always invertible.
    const Matrix4x4 placement = Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
    return placement.Inverse().value_or(Matrix4x4::Identity());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) return Matrix4x4::Orthographic(orthographicSize, Aspect(), nearClip, farClip);
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 eye = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Matrix4x4 projection = ProjectionMatrix();
    // A point on the eye plane has no perspective projection; put it at
    // the centre rather than dividing by zero.
    if (!orthographic && std::fabs(eye.z) < Mathf::Epsilon) return {0.5f, 0.5f, eye.z};
    const Vector3 ndc = projection.MultiplyPoint(eye);
    // Maps -1..1 to 0..1, so -0.5 becomes 0.25. The z handed back is the distance in front of the
    // camera, not the projected depth, because ViewportToWorldPoint needs that distance to reverse
    // the conversion.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Vector2 size = ScreenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    // Half the visible height at the point's distance. In perspective it grows with z: a 60 degree
    // view at distance 10 gives about 5.77. In orthographic view it is the same at every distance.
    const float halfHeight =
        orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const Vector3 eye{ndcX * halfHeight * Aspect(), ndcY * halfHeight, viewport.z};
    const Transform& transform = GetTransform();
    // Uses the same unit-scale placement that WorldToCameraMatrix inverts, so scaling the camera
    // object does not distort either direction.
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 size = ScreenSize();
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClip});
    // Orthographic rays all run parallel to the forward axis; perspective rays fan out from the
    // camera position, so their direction is the near-plane point minus that position.
    if (orthographic) return {onNear, GetTransform().Forward()};
    return {onNear, onNear - GetTransform().Position()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector2 size = ScreenSize();
    return ViewportPointToRay({screen.x / size.x, screen.y / size.y});
}

Camera* Camera::Main(World& world) { return world.System<Screen>().MainCamera(); }

void Camera::OnEnable() { GetScreen().Add(*this); }

void Camera::OnDisable() { GetScreen().Remove(*this); }

} // namespace Engine
