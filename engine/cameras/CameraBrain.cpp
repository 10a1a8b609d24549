#include "engine/cameras/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Camera.h"

#include <cmath>

namespace Engine {

namespace {
// Seconds by which a blend may fall short of its duration and still arrive.
constexpr float ArrivalSlack = 1e-4f;
} // namespace

CameraPose CameraPose::Between(const CameraPose& from, const CameraPose& to, float t) {
    return {Vector3::LerpUnclamped(from.position, to.position, t), Quaternion::Slerp(from.rotation, to.rotation, t),
            Mathf::LerpUnclamped(from.fieldOfView, to.fieldOfView, t),
            Mathf::LerpUnclamped(from.orthographicSize, to.orthographicSize, t)};
}

CameraPose CameraPose::Of(const VirtualCamera& rig) {
    const Transform& placement = rig.GetTransform();
    return {placement.Position(), placement.Rotation(), rig.FieldOfView(), rig.OrthographicSize()};
}

void CameraBrain::SetDefaultBlend(CameraBlend value) {
    if (!std::isfinite(value.duration)) value.duration = 0.0f;
    blend = value;
}

float CameraBrain::BlendProgress() const {
    if (!blending || running.duration <= 0.0f) return 1.0f;
    return Mathf::Clamp01(elapsed / running.duration);
}

void CameraBrain::OnDisable() {
    // A brain shown again takes up the live rig with a cut: its camera may
    // have been moved by hand meanwhile.
    live.Reset();
    following = false;
    blending = false;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* rig = GetWorld().System<CameraRigs>().Live();
    if (rig == nullptr) {
        // Nothing to follow: the camera stays where it is.
        live.Reset();
        following = false;
        blending = false;
        cutAsked = false;
        return;
    }
    if (rig != live.Get()) {
        Begin(*rig);
    } else if (blending) {
        const FrameTime& time = GetWorld().Time();
        elapsed += ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        // Sixty steps of 1/60 s add up to a hair under one second in floats.
        if (elapsed >= running.duration - ArrivalSlack) blending = false;
    }
    if (cutAsked) blending = false;
    cutAsked = false;
    const CameraPose target = CameraPose::Of(*rig);
    Apply(blending ? CameraPose::Between(from, target, EaseValue(running.ease, BlendProgress())) : target);
}

void CameraBrain::Begin(VirtualCamera& rig) {
    // A rig destroyed while live still counts: the camera blends on from it.
    const bool first = !following;
    following = true;
    live = &rig;
    running = blend;
    elapsed = 0.0f;
    blending = !first && !cutAsked && running.duration > 0.0f;
    if (blending) from = CurrentPose();
    LiveCameraChanged.Invoke(rig);
}

CameraPose CameraBrain::CurrentPose() const {
    const Transform& placement = GetTransform();
    CameraPose pose{placement.Position(), placement.Rotation()};
    if (const Camera* camera = GetGameObject().GetComponent<Camera>()) {
        pose.fieldOfView = camera->FieldOfView();
        pose.orthographicSize = camera->OrthographicSize();
    }
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    Transform& placement = GetTransform();
    placement.SetPosition(pose.position);
    placement.SetRotation(pose.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        camera->SetFieldOfView(pose.fieldOfView);
        camera->SetOrthographicSize(pose.orthographicSize);
    }
}

} // namespace Engine
