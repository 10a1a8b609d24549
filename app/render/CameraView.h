#pragma once

#include "app/render/Polygon.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <algorithm>

namespace Engine {
class Camera;
}

namespace App {

// A camera frozen for one frame: what it needs to turn world points into
// window pixels (top-left origin, y down), computed once instead of per point.
// The mapping is the engine camera's own (see Engine::Camera), flipped to
// the window's y-down rows.
class CameraView {
public:
    // A perspective eye with a vertical field of view in degrees.
    static CameraView Perspective(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                  float fieldOfViewDegrees, float nearClip, Engine::Vector2 screenSize);
    // An orthographic eye showing halfHeight world units above and below its centre.
    static CameraView Orthographic(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                   float halfHeight, float nearClip, Engine::Vector2 screenSize);
    // The camera as it stands now, for a screen of the given size.
    static CameraView Of(const Engine::Camera& camera, Engine::Vector2 screenSize);

    // A world point in the eye's frame: x right, y up, z the depth ahead.
    [[nodiscard]] Engine::Vector3 ToEye(const Engine::Vector3& world) const { return inverse * (world - position); }
    // A direction in the eye's frame.
    [[nodiscard]] Engine::Vector3 DirectionToEye(const Engine::Vector3& world) const;
    // An eye point on the window; only meaningful for depths at or beyond the near plane.
    [[nodiscard]] Engine::Vector2 EyeToWindow(const Engine::Vector3& eye) const {
        float ndcX = eye.x * focal / aspect;
        float ndcY = eye.y * focal;
        if (!orthographic) {
            const float depth = std::max(eye.z, Engine::Mathf::Epsilon);
            ndcX /= depth;
            ndcY /= depth;
        }
        return {(ndcX * 0.5f + 0.5f) * screen.x, (0.5f - ndcY * 0.5f) * screen.y};
    }
    // A world point on the window.
    [[nodiscard]] Engine::Vector2 WorldToWindow(const Engine::Vector3& world) const { return EyeToWindow(ToEye(world)); }
    // Window pixels covered by one world unit seen at this depth.
    [[nodiscard]] float PixelsPerUnit(float eyeDepth) const;
    // The part of an eye-space polygon in front of the near plane, on the window.
    [[nodiscard]] Polygon ProjectClipped(const Polygon3& eyePolygon) const;

    [[nodiscard]] const Engine::Vector3& Position() const noexcept { return position; }
    [[nodiscard]] float NearClip() const noexcept { return nearClip; }
    [[nodiscard]] bool IsOrthographic() const noexcept { return orthographic; }
    [[nodiscard]] Engine::Vector2 ScreenSize() const noexcept { return screen; }

    // The same eye: every point lands on the same pixel.
    friend bool operator==(const CameraView&, const CameraView&) = default;

private:
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Quaternion inverse;
    Engine::Vector2 screen{1.0f, 1.0f};
    // Perspective: 1 / tan(fov / 2). Orthographic: 1 / halfHeight.
    float focal = 1.0f;
    float aspect = 1.0f;
    float nearClip = 0.3f;
    bool orthographic = false;
};

} // namespace App
