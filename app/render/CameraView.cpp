/*
 * Turns a camera's pose and lens into a fixed set of numbers, then uses them to map eye-space
 * points and polygons to window pixels. Both kinds of eye share one focal factor, which scales a
 * height to -1..1; only the perspective eye also divides by depth. The engine camera is read once,
 * so later changes to it need a new view.
 */
#include "app/render/CameraView.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

namespace App {

using Engine::Vector2;
using Engine::Vector3;

CameraView CameraView::Perspective(const Vector3& position, const Engine::Quaternion& rotation,
                                   float fieldOfViewDegrees, float nearClip, Vector2 screenSize) {
    CameraView view;
    view.position = position;
    view.rotation = rotation;
    view.inverse = rotation.Inverse();
    // At least one pixel each way, so a window of no height cannot make the aspect divide by zero.
    view.screen = {std::max(1.0f, screenSize.x), std::max(1.0f, screenSize.y)};
    view.aspect = view.screen.x / view.screen.y;
    view.focal = 1.0f / std::tan(fieldOfViewDegrees * Engine::Mathf::Deg2Rad * 0.5f);
    view.nearClip = nearClip;
    return view;
}

CameraView CameraView::Orthographic(const Vector3& position, const Engine::Quaternion& rotation, float halfHeight,
                                    float nearClip, Vector2 screenSize) {
    // The 60 degrees do not matter: the focal they give is replaced below.
    CameraView view = Perspective(position, rotation, 60.0f, nearClip, screenSize);
    view.orthographic = true;
    // With a halfHeight of 5 this is 0.2, so a point 5 units up reaches 1, the top row.
    view.focal = 1.0f / std::max(halfHeight, Engine::Mathf::Epsilon);
    return view;
}

CameraView CameraView::Of(const Engine::Camera& camera, Vector2 screenSize) {
    const Engine::Transform& transform = camera.GetTransform();
    if (camera.Orthographic()) {
        return Orthographic(transform.Position(), transform.Rotation(), camera.OrthographicSize(),
                            camera.NearClipPlane(), screenSize);
    }
    return Perspective(transform.Position(), transform.Rotation(), camera.FieldOfView(), camera.NearClipPlane(),
                       screenSize);
}

Vector3 CameraView::DirectionToEye(const Vector3& world) const { return inverse * world; }

float CameraView::PixelsPerUnit(float eyeDepth) const {
    const float scale = focal * 0.5f * screen.y;
    return orthographic ? scale : scale / std::max(eyeDepth, Engine::Mathf::Epsilon);
}

Polygon CameraView::ProjectClipped(const Polygon3& eyePolygon) const {
    Polygon projected;
    // Clipping comes before projecting, because points behind the eye have no meaningful place on
    // the window.
    const Polygon3 visible = eyePolygon.ClippedBy({0.0f, 0.0f, nearClip}, {0.0f, 0.0f, 1.0f});
    for (const Vector3& point : visible) projected.Add(EyeToWindow(point));
    return projected;
}

} // namespace App
