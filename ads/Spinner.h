#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Kiln::UI {
class BouncyButton;
}

// The switch a room item offers for taps (its CanClickable), as a spinner
// unlocks it; the room item implements it.
class IClickableItem {
public:
    virtual void SetCanClickable(bool value) = 0;

protected:
    ~IClickableItem() = default;
};

// A loading spinner on a reward button: while shown it spins and keeps its
// target locked until a rewarded video is available, checking once per
// real-time second; then it shows the target's video badge, unlocks the
// target and hides itself. Without an ad manager the target is unlocked at
// once and the spinner stays. The three variants differ only in their target.
class RewardedVideoSpinner : public Engine::Component {
public:
    // The target's small video badge, shown once a video can be offered.
    Engine::Ref<Engine::GameObject> adsIcon;

    // Restarts the spin and the availability check.
    void ManualTrigger();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void SetTargetUnlocked(bool unlocked) = 0;

private:
    void Begin();
    void Stop();
    void ShowAdsIcon(bool visible) const;
    Engine::Routine CheckAvailability();

    Engine::RoutineHandle check;
};

// A spinner on a bouncy button.
class Spinner final : public RewardedVideoSpinner {
public:
    Engine::Ref<Kiln::UI::BouncyButton> targetBtn;

protected:
    void SetTargetUnlocked(bool unlocked) override;
};

// A spinner on a standard button.
class NormalButtonSpinner final : public RewardedVideoSpinner {
public:
    Engine::Ref<Engine::Button> targetBtn;

protected:
    void SetTargetUnlocked(bool unlocked) override;
};

// A spinner on a room item paid for by video; the component must implement IClickableItem.
class NoButtonSpinner final : public RewardedVideoSpinner {
public:
    Engine::Ref<Engine::Component> targetItem;

protected:
    void SetTargetUnlocked(bool unlocked) override;
};
