/*
 * Keeps the daily count-down and opens or shuts its button. Every change goes through SetSeconds,
 * which cuts the value into range, updates isCollectable, tells the button and rewrites the label.
 * Start loads the save, takes off the time away and starts CountDown; later hiding and showing
 * stops and restarts that routine. The loaded flag keeps the other entry points from acting on the
 * initial 0 before the save has been read.
 */
#include "rewards/DailyRewardedTimer.h"

#include "economy/TimeManager.h"
#include "engine/ui/Text.h"
#include "rewards/DailyRewardButton.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GlobalSettings.h"
#include "shell/Helper.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Main::Scripts::UserInterface {

namespace {
using Settings = GlobalSettings::GlobalSettings;
using Managers::TimeManager;

// Saves at least once a second: an interval of 0 or less would never come round.
int SaveEvery() { return std::max(Settings::Current().DailyRewardedTimerSaveSeconds, 1); }
} // namespace

// At least 1, or Restart would leave the reward collectable again at once.
int DailyRewardedTimer::FullSeconds() { return std::max(Settings::Current().DailyRewardedTimeSeconds, 1); }

std::string DailyRewardedTimer::CountdownText(int seconds) {
    const int left = std::max(seconds, 0);
    // Short enough to stay inside the string's own buffer: a label changed
    // every second allocates nothing.
    char text[24];
    // 3725 seconds give "01h 02m 05s". Even the largest int gives only 15 characters, "596523h 14m
    // 07s".
    std::snprintf(text, sizeof text, "%02dh %02dm %02ds", left / 3600, left % 3600 / 60, left % 60);
    return text;
}

void DailyRewardedTimer::SetSeconds(int value) {
    _seconds = std::clamp(value, 0, FullSeconds());
    const bool collectable = _seconds == 0;
    // Set before SetText runs, which picks the label by this flag.
    isCollectable = collectable;
    if (DailyRewardButton* button = _btn.Get()) button->SetCollectable(collectable);
    SetText();
}

void DailyRewardedTimer::SetText() {
    Engine::Text* label = timerTMP.Get();
    if (label == nullptr) return;
    label->SetText(isCollectable ? std::string(kCollectText) : CountdownText(_seconds));
}

void DailyRewardedTimer::Save() const { PlayerPrefKeys::SetDailyRewardSeconds(_seconds); }

void DailyRewardedTimer::Restart() {
    SetSeconds(FullSeconds());
    Save();
}

void DailyRewardedTimer::RemovePassedSeconds(int passedSeconds) {
    const std::int64_t passed = std::max(passedSeconds, 0);
    // 100 seconds left and 250 spent away give 0, not -150.
    SetSeconds(static_cast<int>(std::max<std::int64_t>(_seconds - passed, 0)));
    Kiln::Utilities::Helper::Log("timer log - passed time: ", passed);
    Save();
}

int DailyRewardedTimer::TakeSecondsAway() {
    TimeManager* keeper = TimeManager::Instance();
    return keeper != nullptr ? keeper->TakeSecondsAway(TimeManager::AwayTimer::DailyReward) : 0;
}

void DailyRewardedTimer::Start() {
    // The saved count-down is outside input: whatever it holds is cut into range.
    const std::int64_t stored = std::clamp(PlayerPrefKeys::DailyRewardSeconds(), 0, FullSeconds());
    const int passed = TakeSecondsAway();
    // The save was cut to a full count before this subtraction, so an oversized one cannot swallow
    // time away: with a full count of 3600, a saved 9999 and 600 away leave 3000.
    SetSeconds(static_cast<int>(std::max<std::int64_t>(stored - passed, 0)));
    Kiln::Utilities::Helper::Log("timer start log - passed time: ", passed);
    Save();
    loaded = true;
    counting = StartRoutine(CountDown());
}

void DailyRewardedTimer::OnEnable() {
    if (TimeManager* keeper = TimeManager::Instance()) {
        // The event's own number is ignored; the seconds come from this timer's balance, so none
        // are applied twice.
        secondsAway = keeper->OnSecondsAway.Subscribe([this](int) {
            if (loaded) RemovePassedSeconds(TakeSecondsAway());
        });
    }
    if (!loaded) return;
    // Shown again: the time away while hidden is caught up, and the count goes on.
    RemovePassedSeconds(TakeSecondsAway());
    // Two routines running together would take off two seconds for each one that passes.
    counting.Stop();
    counting = StartRoutine(CountDown());
}

void DailyRewardedTimer::OnDisable() {
    secondsAway.Reset();
    counting.Stop();
}

void DailyRewardedTimer::OnApplicationFocus(bool hasFocus) {
    inFocus = hasFocus;
    if (!hasFocus && loaded) Save();
}

Engine::Routine DailyRewardedTimer::CountDown() {
    for (;;) {
        if (isCollectable) {
            // The routine idles instead of ending, so after Restart it resumes counting without
            // being started again.
            co_await Engine::NextFrame{};
            continue;
        }
        if (inFocus) {
            SetSeconds(_seconds - 1);
            // With an interval of 10 it saves at 50, 40, 30 and so on. 0 divides by any interval,
            // so reaching the end is always saved.
            if (_seconds % SaveEvery() == 0) Save();
        }
        co_await Kiln::Utilities::BetterWaitForSeconds::Wait(1.0f);
    }
}

} // namespace Main::Scripts::UserInterface
