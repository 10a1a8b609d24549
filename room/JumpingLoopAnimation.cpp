/*
 * Repeats a hop from a routine: each pass of Loop records the rest pose, starts the swell and
 * waits in real time, while the swell's completion starts HopUp, which queues rise, turn and fall
 * as delayed tweens. All of them carry the transform's id, so one call can finish or kill the
 * whole set.
 */
#include "room/JumpingLoopAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "shell/BetterWaitForSeconds.h"

namespace Main::Scripts::Room {

namespace {
constexpr float StepDelay = 0.05f;
// With time at 1 the rise starts at 0.05 and lasts 0.5 seconds, so the fall takes over at 0.55.
constexpr float FallDelay = 0.55f;
constexpr float Swell = 1.08f;
} // namespace

void JumpingLoopAnimation::OnEnable() { loop = StartRoutine(Loop()); }

void JumpingLoopAnimation::OnDisable() {
    loop.Stop();
    Engine::Tweens::Kill(Engine::TweenId(GetTransform()));
    // Hidden in the middle of a hop, it waits at rest for the next showing.
    if (!hopped) return;
    GetTransform().SetLocalScale(restScale);
    GetTransform().SetLocalPosition(restPosition);
    GetTransform().SetLocalEulerAngles(restAngles);
}

void JumpingLoopAnimation::Hop(const Engine::Vector3& restScale, const Engine::Vector3& restPosition) const {
    Engine::Transform& transform = GetTransform();
    const Engine::TweenId id(transform);
    const Engine::Ref<const JumpingLoopAnimation> self = this;
    Engine::Tweens::Scale(transform, restScale * Swell, 0.4f * time)
        .SetEase(curve)
        .SetUpdate(true)
        .SetId(id)
        .OnComplete([self, restScale, restPosition] {
            if (const JumpingLoopAnimation* shown = self.Get()) shown->HopUp(restScale, restPosition);
        });
}

void JumpingLoopAnimation::HopUp(const Engine::Vector3& restScale, const Engine::Vector3& restPosition) const {
    Engine::Transform& transform = GetTransform();
    const Engine::TweenId id(transform);
    const float half = 0.5f * time;
    const auto tune = [this, &id](auto tween) { return tween.SetEase(curve).SetUpdate(true).SetId(id); };
    tune(Engine::Tweens::LocalMoveY(transform, restPosition.y + jump, half)).SetDelay(StepDelay);
    // The turn lasts the full time, across both rise and fall; FastBeyond360 makes 360 degrees a
    // whole turn instead of no movement.
    tune(Engine::Tweens::LocalRotate(transform, rotationvalue, time, Engine::RotateMode::FastBeyond360)).SetDelay(StepDelay);
    tune(Engine::Tweens::Scale(transform, restScale * Swell, half)).SetDelay(StepDelay);
    tune(Engine::Tweens::LocalMoveY(transform, restPosition.y, half)).SetDelay(FallDelay);
    tune(Engine::Tweens::Scale(transform, restScale, half)).SetDelay(FallDelay);
}

Engine::Routine JumpingLoopAnimation::Loop() {
    for (;;) {
        Engine::Transform& transform = GetTransform();
        // Leftover tweens are finished before the pose is read, or a half-done hop would be
        // recorded as rest and the object would drift.
        Engine::Tweens::Complete(Engine::TweenId(transform));
        restScale = transform.LocalScale();
        restPosition = transform.LocalPosition();
        restAngles = transform.LocalEulerAngles();
        hopped = true;
        Hop(restScale, restPosition);
        // With time at 1 this is 1.45 seconds: 0.4 of swell, 0.05 of delay and 1 of turning.
        co_await Kiln::Utilities::BetterWaitForSeconds::WaitRealtime(1.4f * time + StepDelay);
        co_await Engine::NextFrame{};
    }
}

} // namespace Main::Scripts::Room
