#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
struct PointerEventData;
} // namespace Engine

namespace Kiln::UI {

// The game's one button control. It squashes a little while pressed, can
// idle with a looping stretch-and-squash to draw the eye, shakes when it is
// pressed while switched off, and reports clicks to its owner. Prompts
// switch it on and off through Interactable.
class BouncyButton : public Engine::Component {
public:
    // Raised for a click while the button is interactable.
    Engine::Event<> OnClick;
    // Raised when the pointer goes down on an interactable button.
    Engine::Event<> OnPointerDowned;
    // Raised whenever the pointer comes up again, interactable or not.
    Engine::Event<> OnPointerUped;
    // Raised when the pointer moves onto the button.
    Engine::Event<> OnMouseEnter;

    // Shown while the button is not interactable; optional.
    Engine::Ref<Engine::GameObject> overlay;
    // Seconds of one half of the idle loop.
    float duration = 0.5f;
    // The idle loop's target scale factors along x (strech) and y (bump).
    float strech = 1.0f;
    float bump = 1.0f;
    // Whether the idle loop runs while the button is shown.
    bool playAnimOnEnable = false;
    // The scale the button returns to after every animation.
    Engine::Vector3 startSize = Engine::Vector3::One();

    // The object that receives touches; the button's own object until set.
    // Setting it moves the touch handlers there.
    void SetTargetImage(Engine::GameObject& target);

    [[nodiscard]] bool Interactable() const noexcept { return interactable; }
    // Stops the idle loop and any press squash, puts the scale back, shows
    // the overlay exactly when switched off, and idles again when switched
    // on with playAnimOnEnable.
    void SetInteractable(bool value);

    // Restarts the idle loop with the button's duration, strech and bump, if
    // the button is shown.
    void StartBouncyAnimation();
    // Kills the button's tweens and shakes its rotation for 0.8 s, fading out.
    void AlertAnimation();

    // Whether the idle loop is running (for tests and scripted runs).
    [[nodiscard]] bool IsIdling() const { return idleLoop.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleDown(const Engine::PointerEventData& data);
    void HandleUp(const Engine::PointerEventData& data);
    void HandleClick(const Engine::PointerEventData& data);
    void StopIdle();
    // Squashes to, or releases back to, a factor of startSize.
    void PressTo(float factor);
    // One half of the idle loop: from one scale to the other along the curves.
    void ApplyIdleScale(const Engine::Vector3& from, const Engine::Vector3& to, float t) const;
    Engine::Routine IdleLoop();

    Engine::Subscription downSubscription;
    Engine::Subscription upSubscription;
    Engine::Subscription clickSubscription;
    Engine::Subscription enterSubscription;
    Engine::RoutineHandle idleLoop;
    bool interactable = true;
};

} // namespace Kiln::UI
