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
//
// A choice in progress may hold the target locked (HoldTarget) whatever the
// availability: the target takes presses when a video can be shown and no
// one holds it.
class RewardedVideoSpinner : public Engine::Component {
public:
    // The target's small video badge, shown once a video can be offered.
    Engine::Ref<Engine::GameObject> adsIcon;

    // Restarts the spin and the availability check.
    void ManualTrigger();
    // Shows the spinner again, which restarts its check (it may be hidden
    // after finding a video, or still turning).
    void ShowAgain();
    // Keeps the target locked while held, whatever the availability.
    void HoldTarget(bool held);
    // The last check found a video to show (or there is no ad manager, so
    // nothing is to be waited for); false while the spinner is waiting.
    [[nodiscard]] bool IsVideoReady() const noexcept { return videoReady; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void SetTargetUnlocked(bool unlocked) = 0;

private:
    void Begin();
    void Stop();
    void ShowAdsIcon(bool visible) const;
    // The target takes presses when a video is ready and nothing holds it.
    void ApplyLock();
    Engine::Routine CheckAvailability();

    Engine::RoutineHandle check;
    bool videoReady = false;
    bool holding = false;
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
