#pragma once

#include "engine/core/Component.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Main::Scripts::UserInterface {

class EnergyBar;

// The energy regeneration countdown of a scene: every second it counts
// down, and at zero the meter gains EnergyRegenAmount and the countdown
// starts again from EnergyRegenTimeSeconds. It stands still while the
// meter is full, and while the game is out of focus, since the time away
// is caught up once when focus returns (see TimeManager). The countdown is
// saved as "EBTimerSeconds" every EnergyTimeSaveSeconds, after each catch-up
// and when focus is lost.
class EnergyBarTimer final : public Engine::Component {
public:
    // The meter it refills; wired by the currency display's builder.
    Engine::Ref<EnergyBar> energyBar;

    // The countdown text ("15:00", or "FULL").
    Engine::Ref<Engine::Text> timerTMP;
    // Shows "+" and EnergyRegenAmount.
    Engine::Ref<Engine::Text> energyAmountTMP;
    // Shown while the meter is full, and while it is counting.
    Engine::Ref<Engine::GameObject> fullParent;
    Engine::Ref<Engine::GameObject> counterParent;

    // Seconds left in the current countdown.
    [[nodiscard]] int Seconds() const noexcept { return _seconds; }
    // At 0 or below, one regeneration step and a fresh countdown; otherwise
    // the value. The countdown text follows.
    void SetSeconds(int value);

    // Catches up on `passedSeconds` away: one regeneration step per full
    // EnergyRegenTimeSeconds (never beyond the tank), and the countdown
    // shortened by the rest, from its saved value; the result is saved.
    // A negative span counts as none.
    void RemoveSecondsOutOfFocus(int passedSeconds);

    [[nodiscard]] bool IsFull() const noexcept { return _isFull; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    [[nodiscard]] EnergyBar* Bar();
    void Regenerate(bool animated);
    void ShowFull(bool full);
    Engine::Routine CountDown();

    int _seconds = 0;
    bool _isFull = false;
    bool inFocus = true;
    Engine::Subscription barUpdated;
    Engine::Subscription secondsAway;
};

} // namespace Main::Scripts::UserInterface
