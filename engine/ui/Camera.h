#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Screen;

// The eye the scene is drawn from: it looks along its transform's forward
// (+z) axis with +y up, over the whole screen.
//
// Screen points are pixels from the bottom-left corner (see Screen); a
// screen point's z is the distance in world units in front of the camera,
// along its forward axis. Viewport points are the same with x and y as
// fractions 0..1 of the screen.
class Camera final : public Component {
public:
    [[nodiscard]] bool Orthographic() const noexcept { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Vertical field of view in degrees (perspective), kept within 1..179.
    [[nodiscard]] float FieldOfView() const noexcept { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the visible height in world units (orthographic).
    [[nodiscard]] float OrthographicSize() const noexcept { return orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    [[nodiscard]] float NearClipPlane() const noexcept { return nearClip; }
    [[nodiscard]] float FarClipPlane() const noexcept { return farClip; }
    // Keeps 0 < near < far.
    void SetClipPlanes(float near, float far);
    [[nodiscard]] Color BackgroundColor() const noexcept { return background; }
    void SetBackgroundColor(Color value) { background = value; }
    // How the renderer hides what lies behind: off (the default), solids are
    // painted back to front as the card table wants; on, every pixel keeps
    // its nearest surface, as rooms with furniture, stairs and walls need.
    [[nodiscard]] bool DepthBuffered() const noexcept { return depthBuffered; }
    void SetDepthBuffered(bool value) { depthBuffered = value; }
    // Cameras draw in rising depth order; the deepest one ends on top.
    [[nodiscard]] float Depth() const noexcept { return depth; }
    void SetDepth(float value) { depth = value; }

    [[nodiscard]] Vector2 ScreenSize() const;
    [[nodiscard]] float Aspect() const;
    [[nodiscard]] Matrix4x4 WorldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 ProjectionMatrix() const;

    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The ray from the near plane through the screen point, into the scene.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector2 viewport) const;

    // The screen's main camera (see Screen::MainCamera), or nullptr.
    [[nodiscard]] static Camera* Main(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] Screen& GetScreen() const;

    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};
    bool orthographic = false;
    bool depthBuffered = false;
};

} // namespace Engine
