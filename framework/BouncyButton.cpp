/*
 * Turns pointer events on a target object into scale and rotation animation and into the button's
 * own events. The idle routine and the press tween both write the local scale of this object, with
 * startSize as their common base. Handlers check the interactable flag when an event arrives, so
 * switching the button off needs no unsubscribing.
 */
#include "framework/BouncyButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/PointerEvents.h"
#include "framework/BouncyButtonSettings.h"
#include "shell/PlayerSettings.h"

#include <algorithm>

namespace Kiln::UI {

namespace {
constexpr float PressedFactor = 0.95f;
constexpr float PressSeconds = 0.2f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
} // namespace

void BouncyButton::Awake() {
    // A target set before creation already holds the handlers.
    if (!downSubscription.Active()) SetTargetImage(GetGameObject());
}

// Only the touch handlers go to the target; the animations still act on this component's own
// transform.
void BouncyButton::SetTargetImage(Engine::GameObject& target) {
    Engine::PointerEvents& events = Engine::PointerEvents::On(target);
    downSubscription = events.PointerDown.Subscribe([this](const Engine::PointerEventData& data) { HandleDown(data); });
    upSubscription = events.PointerUp.Subscribe([this](const Engine::PointerEventData& data) { HandleUp(data); });
    clickSubscription = events.Click.Subscribe([this](const Engine::PointerEventData& data) { HandleClick(data); });
    enterSubscription = events.Enter.Subscribe([this](const Engine::PointerEventData&) {
        Engine::Log::Info("Enter");
        OnMouseEnter.Invoke();
    });
}

void BouncyButton::OnEnable() {
    // OnDisable stops the idle loop wherever it happens to be, so the scale is put back here on
    // the next showing.
    GetTransform().SetLocalScale(startSize);
    if (playAnimOnEnable) StartBouncyAnimation();
}

void BouncyButton::OnDisable() { StopIdle(); }

void BouncyButton::SetInteractable(bool value) {
    StopIdle();
    // The press squash is finished first: completing it afterwards would
    // leave a switched button stuck at its squashed size.
    Engine::Tweens::Complete(Engine::TweenId(*this));
    // Completing a press leaves the scale at 0.95 of startSize, so this must come after it.
    GetTransform().SetLocalScale(startSize);
    if (Engine::GameObject* shown = overlay.Get()) shown->SetActive(!value);
    interactable = value;
    if (value && playAnimOnEnable) StartBouncyAnimation();
}

void BouncyButton::StartBouncyAnimation() {
    // Stopping comes before the checks, so a call that is turned down still ends a running loop.
    StopIdle();
    // A negative (or unreadable) half-loop length would spin without ever
    // waiting for a frame.
    if (!IsActiveAndEnabled() || !(duration >= 0.0f)) return;
    // No idle pulse for a player who asked for reduced motion.
    if (Settings::PlayerSettings::MotionReduced()) return;
    idleLoop = StartRoutine(IdleLoop());
}

void BouncyButton::AlertAnimation() {
    Engine::Transform& transform = GetTransform();
    Engine::Tweens::Kill(Engine::TweenId(transform.GetGameObject()));
    Engine::Tweens::Kill(Engine::TweenId(*this));
    // A shake killed midway leaves the object tilted; levelling it first gives the next shake a
    // straight start, and happens under reduced motion too.
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    if (Settings::PlayerSettings::MotionReduced()) return;
    Engine::Tweens::ShakeRotation(transform, 0.8f, 10.0f, 10, 90.0f, true);
}

void BouncyButton::HandleDown(const Engine::PointerEventData&) {
    if (!interactable) return;
    StopIdle();
    PressTo(PressedFactor);
    OnPointerDowned.Invoke();
}

void BouncyButton::HandleUp(const Engine::PointerEventData&) {
    if (interactable) {
        StopIdle();
        PressTo(1.0f);
        if (playAnimOnEnable) StartBouncyAnimation();
    }
    // Raised outside the check, so a listener can get an up with no matching down.
    OnPointerUped.Invoke();
}

void BouncyButton::HandleClick(const Engine::PointerEventData&) {
    Engine::Log::Info("Clicked");
    if (!interactable) {
        AlertAnimation();
        return;
    }
    OnClick.Invoke();
}

void BouncyButton::StopIdle() { idleLoop.Stop(); }

void BouncyButton::PressTo(float factor) {
    // Finishing the previous tween first makes a quick release start from the full squash, 0.95,
    // and not from somewhere between.
    Engine::Tweens::Complete(Engine::TweenId(*this));
    // The target is computed from startSize, not from the current scale, so repeated presses don't
    // compound.
    Engine::Tweens::Scale(GetTransform(), startSize * factor, PressSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetId(Engine::TweenId(*this));
}

void BouncyButton::ApplyIdleScale(const Engine::Vector3& from, const Engine::Vector3& to, float t) const {
    const BouncyButtonSettings& settings = ButtonSettings();
    // A zero-length half loop sits at its end instead of dividing by zero.
    const float progress = duration > 0.0f ? t / duration : 1.0f;
    Engine::Transform& transform = GetTransform();
    const float z = transform.LocalScale().z;
    // With from.x 1, to.x 1.06 and a curve value of 0.5, x is 1.03. Clamping the curve value keeps
    // the scale between the two ends.
    const float x = from.x + (to.x - from.x) * Clamp01(settings.StrechCurve.Evaluate(progress));
    const float y = from.y + (to.y - from.y) * Clamp01(settings.BumpCurve.Evaluate(progress));
    transform.SetLocalScale({x, y, z});
}

Engine::Routine BouncyButton::IdleLoop() {
    GetTransform().SetLocalScale(startSize);
    const Engine::Vector3 rest = startSize;
    // Both end scales are fixed here, so later changes to startSize, strech or bump show only once
    // the loop restarts.
    const Engine::Vector3 stretched{startSize.x * strech, startSize.y * bump, startSize.z};
    for (;;) {
        float t = 0.0f;
        // The test includes equality so that a zero duration still runs one pass and waits a
        // frame. With duration 0.5 and 0.2 s frames, t is 0, 0.2 and 0.4; the next half then opens
        // at the exact end scale.
        while (t <= duration) {
            ApplyIdleScale(rest, stretched, t);
            t += GetWorld().Time().deltaTime;
            co_await Engine::NextFrame{};
        }
        t = 0.0f;
        while (t <= duration) {
            ApplyIdleScale(stretched, rest, t);
            t += GetWorld().Time().deltaTime;
            co_await Engine::NextFrame{};
        }
    }
}

} // namespace Kiln::UI
