#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

#include <string>

namespace Engine {
class Text;
}

namespace Main::Scripts::UserInterface {

class DailyRewardButton;

// The daily reward's count-down. While it is shown it counts down once a
// second and is saved as "DailyRewardSeconds" every
// DailyRewardedTimerSaveSeconds; at 0 the reward can be collected. It
// survives scene changes and restarts through the save, and time away from
// the game shortens it: the focus keeper (TimeManager) keeps this
// count-down's own balance of seconds away, which it takes when it starts
// and whenever the game regains focus while it is shown, so each span away
// counts once here whatever the energy timer beside it does. Out of focus
// it stands still, since the span is caught up on return.
class DailyRewardedTimer final : public Engine::Component {
public:
    // The count-down label: "00h 05m 00s", or "COLLECT".
    Engine::Ref<Engine::Text> timerTMP;
    // The button it opens and closes; on the same object, wired by its builder.
    Engine::Ref<DailyRewardButton> _btn;

    // The count-down has ended: the reward can be taken.
    bool isCollectable = false;

    // Seconds left, 0 .. DailyRewardedTimeSeconds.
    [[nodiscard]] int Seconds() const noexcept { return _seconds; }
    // Cuts the value into 0 .. DailyRewardedTimeSeconds; at 0 the reward
    // is collectable and the button opens, otherwise it closes. The label follows.
    void SetSeconds(int value);
    // A full count-down again, saved at once: a game killed right after a
    // collection must not find the old 0 in the save.
    void Restart();
    // Shortens the count-down by seconds spent away, and saves it. A
    // negative span (a clock set back) counts as none.
    void RemovePassedSeconds(int passedSeconds);

    // The label for a count-down: hours (two digits below ten hours), minutes
    // and seconds, "00h 05m 00s" for 300, "10h 00m 00s" for 36000.
    [[nodiscard]] static std::string CountdownText(int seconds);
    // The label while collectable.
    static constexpr const char* kCollectText = "COLLECT";

    // The length of a full count-down (DailyRewardedTimeSeconds, at least 1).
    [[nodiscard]] static int FullSeconds();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void SetText();
    void Save() const;
    // This count-down's share of the time away not applied yet, which it applies now.
    [[nodiscard]] static int TakeSecondsAway();
    Engine::Routine CountDown();

    int _seconds = 0;
    // The saved count-down has been read; before that nothing is applied or saved.
    bool loaded = false;
    bool inFocus = true;
    Engine::RoutineHandle counting;
    Engine::Subscription secondsAway;
};

} // namespace Main::Scripts::UserInterface
