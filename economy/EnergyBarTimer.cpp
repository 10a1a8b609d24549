/*
 * Counts down to the next energy and hands each step to the EnergyBar. While the application has
 * focus, a routine takes off one second at a time; time away is settled in one go against the
 * stored countdown, which is why it is stored when focus goes. _isFull, refreshed by the bar's
 * event, decides whether the routine counts or shows FULL.
 */
#include "economy/EnergyBarTimer.h"

#include "economy/CurrencyUI.h"
#include "economy/EnergyBar.h"
#include "economy/MeterTexts.h"
#include "economy/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GlobalSettings.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Main::Scripts::UserInterface {

namespace {
using Settings = GlobalSettings::GlobalSettings;
using Managers::TimeManager;

// A countdown of at least a second, so remote tuning of 0 cannot make the
// setter restart the countdown at 0 again and again.
int RegenSeconds() { return std::max(Settings::Current().EnergyRegenTimeSeconds, 1); }
} // namespace

EnergyBar* EnergyBarTimer::Bar() { return energyBar.Get(); }

void EnergyBarTimer::OnEnable() {
    // The focus keeper lives across scenes; the time away is caught up when it reports it.
    if (TimeManager* keeper = TimeManager::Instance()) {
        secondsAway = keeper->OnSecondsAway.Subscribe([this](int) {
            if (TimeManager* reporting = TimeManager::Instance()) {
                RemoveSecondsOutOfFocus(reporting->TakeSecondsAway(TimeManager::AwayTimer::Energy));
            }
        });
    }
}

void EnergyBarTimer::OnDisable() { secondsAway.Reset(); }

void EnergyBarTimer::SetSeconds(int value) {
    // Zero or less earns one regeneration, however far below zero the value is, then starts a
    // whole countdown, so _seconds is at least 1 after each call.
    if (value <= 0) {
        Regenerate(true);
        _seconds = RegenSeconds();
    } else {
        _seconds = value;
    }
    if (Engine::Text* text = timerTMP.Get()) text->SetText(CountdownText(_seconds));
}

void EnergyBarTimer::Regenerate(bool animated) {
    if (EnergyBar* bar = Bar()) bar->RegenEnergy(Settings::Current().EnergyRegenAmount, animated);
}

void EnergyBarTimer::RemoveSecondsOutOfFocus(int passedSeconds) {
    // The energy the time away earns and the countdown it leaves land together.
    Engine::PreferenceTransaction catchUp;
    const int passed = std::max(passedSeconds, 0);
    const int steps = Settings::Current().EnergyRegenTimeSeconds > 0 ? passed / Settings::Current().EnergyRegenTimeSeconds : 0;
    EnergyBar* bar = Bar();
    // Steps beyond a full tank add nothing, however long the absence.
    for (int i = 0; i < steps && bar != nullptr && !bar->IsFull(); ++i) bar->RegenEnergy(Settings::Current().EnergyRegenAmount, false);
    // With 300 s per step, 120 stored and 700 passed, two steps are earned and 600 + 120 - 700
    // leaves 20. With 50 stored the result is -50, so SetSeconds adds a third step and restarts at
    // 300.
    const std::int64_t left = static_cast<std::int64_t>(Settings::Current().EnergyRegenTimeSeconds) * steps +
                              PlayerPrefKeys::EBTimerSeconds() - passed;
    SetSeconds(static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    // Stores _seconds and not the computed rest, since SetSeconds may have restarted the
    // countdown.
    PlayerPrefKeys::SetEBTimerSeconds(_seconds);
    catchUp.Commit();
}

void EnergyBarTimer::Start() {
    TimeManager* keeper = TimeManager::Instance();
    RemoveSecondsOutOfFocus(keeper != nullptr ? keeper->TakeSecondsAway(TimeManager::AwayTimer::Energy) : 0);
    if (EnergyBar* bar = Bar()) {
        // Subscribed after the catch-up, whose fill updates go unheard here; the direct read below
        // makes up for them. Calling IsFull in the handler also keeps the badge current.
        barUpdated = bar->OnEnergyBarUpdated.Subscribe([this] {
            if (EnergyBar* updated = Bar()) _isFull = updated->IsFull();
        });
        _isFull = bar->IsFull();
    }
    if (Engine::Text* amount = energyAmountTMP.Get()) amount->SetText("+" + std::to_string(Settings::Current().EnergyRegenAmount));
    ShowFull(_isFull);
    // Fullness is known before the first count, so a full meter keeps its countdown.
    StartRoutine(CountDown());
}

void EnergyBarTimer::OnApplicationFocus(bool hasFocus) {
    inFocus = hasFocus;
    if (!hasFocus) PlayerPrefKeys::SetEBTimerSeconds(_seconds);
}

void EnergyBarTimer::ShowFull(bool full) {
    if (full) {
        if (Engine::Text* text = timerTMP.Get()) text->SetText("FULL");
    }
    if (Engine::GameObject* shown = fullParent.Get()) shown->SetActive(full);
    if (Engine::GameObject* shown = counterParent.Get()) shown->SetActive(!full);
}

Engine::Routine EnergyBarTimer::CountDown() {
    for (;;) {
        const int save = Settings::Current().EnergyTimeSaveSeconds;
        // A full meter is checked each frame, so counting resumes soon after a spend; a running
        // count notices a full meter at its next one-second step.
        if (_isFull) {
            ShowFull(true);
            co_await Engine::NextFrame{};
            continue;
        }
        ShowFull(false);
        if (inFocus) {
            SetSeconds(_seconds - 1);
            // An interval of 0 turns periodic saving off and must not reach the remainder, which
            // would divide by zero.
            if (save > 0 && _seconds % save == 0) PlayerPrefKeys::SetEBTimerSeconds(_seconds);
        }
        co_await Kiln::Utilities::BetterWaitForSeconds::Wait(1.0f);
    }
}

} // namespace Main::Scripts::UserInterface
