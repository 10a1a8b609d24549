#pragma once

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Ease.h"

namespace Engine {

class Camera;

// Where a camera stands and what its lens shows.
struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;

    // The pose a share t (0..1, eased already) of the way from one pose to another.
    [[nodiscard]] static CameraPose Between(const CameraPose& from, const CameraPose& to, float t);
    [[nodiscard]] static CameraPose Of(const VirtualCamera& rig);
};

// How the main camera moves to a new live rig: over a duration in seconds,
// with an easing. A duration of zero or less is a cut.
struct CameraBlend {
    float duration = 1.0f;
    Ease ease = Ease::InOutQuad;
};

// Drives the camera on its object from the rigs (see VirtualCamera). Every
// frame, after the tweens, it finds the live rig and places the camera
// there. When the live rig changes, the camera blends from where it stands
// at that moment to the new rig, which it follows even while the rig moves:
// a change in the middle of a blend starts the next blend from the blended
// place, without a jump. The first rig after none is a cut, as is a change
// while a cut is asked for.
//
// Blends run on game time unless told to ignore the time scale; the frame
// of the change shows the start, and a blend of d seconds arrives d seconds
// later.
class CameraBrain final : public Component {
public:
    // Raised when a blend or a cut starts, with the rig it goes to.
    Event<VirtualCamera&> LiveCameraChanged;

    [[nodiscard]] const CameraBlend& DefaultBlend() const noexcept { return blend; }
    // A blend duration that is not a number, or infinite, becomes a cut.
    void SetDefaultBlend(CameraBlend value);
    [[nodiscard]] bool IgnoreTimeScale() const noexcept { return ignoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { ignoreTimeScale = value; }

    // Makes this frame's placement a cut: the camera jumps to the live rig
    // (whichever that is by the end of this frame's tweens), ending any blend.
    void Cut() { cutAsked = true; }

    // The rig the camera is on or going to, or nullptr before any was live.
    [[nodiscard]] VirtualCamera* LiveCamera() const { return live.Get(); }
    [[nodiscard]] bool IsBlending() const noexcept { return blending; }
    // How far the running blend is, 0..1 before easing; 1 when none runs.
    [[nodiscard]] float BlendProgress() const;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Begin(VirtualCamera& rig);
    [[nodiscard]] CameraPose CurrentPose() const;
    void Apply(const CameraPose& pose);

    CameraBlend blend;
    CameraBlend running;
    CameraPose from;
    Ref<VirtualCamera> live;
    float elapsed = 0.0f;
    bool following = false;  // a rig was live since the last time none was
    bool blending = false;
    bool cutAsked = false;
    bool ignoreTimeScale = false;
};

} // namespace Engine
