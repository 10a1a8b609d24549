#pragma once

#include "engine/core/Event.h"
#include "shell/Singleton.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace Main::Scripts::Managers {

// Measures how long the game was away (out of focus, or closed) so that
// the countdowns can catch up. It lives for the whole run.
//
// Each countdown counts a span away exactly once: every span is added to a
// separate balance per countdown, and a countdown takes its balance when it
// applies it (at focus regain if it is on screen, else when it next starts),
// so a later scene's countdown never sees the same span again and two
// countdowns in one scene each get it. A span whose end lies before its
// start (the device clock set back) counts as no time away. While the game
// is in focus the stored moment is refreshed every EnergyTimeSaveSeconds,
// so a game killed without losing focus first counts only the time after
// its last refresh as away, not the whole session before it.
class TimeManager final : public Kiln::Utilities::Singleton<TimeManager> {
public:
    // The countdowns that catch up on time away.
    enum class AwayTimer : std::size_t { Energy, DailyReward };

    // Seconds of the last span away.
    double TotalSecondsPassedOutFocus = 0.0;

    // Raised after a span away was measured (at start and at each focus
    // regain), with its whole seconds; countdowns outside this library take
    // their share with TakeSecondsAway.
    Engine::Event<int> OnSecondsAway;

    // The moment the game was last known in focus, as local date-time text
    // ("LastFocusTime"; default now).
    [[nodiscard]] static std::string LastFocusTime();
    static void SetLastFocusTime(const std::string& value);

    // The whole seconds away that the countdown has not applied yet; they
    // count as applied from now on (a fraction of a second stays for later).
    [[nodiscard]] int TakeSecondsAway(AwayTimer timer);

    // Seconds from one local date-time text ("YYYY-MM-DD HH:MM:SS") to
    // another, or nothing when either cannot be read.
    [[nodiscard]] static std::optional<double> SecondsBetween(const std::string& from, const std::string& to);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    void FocusGained();
    void FocusLost();

    static constexpr std::size_t TimerCount = 2;
    std::array<double, TimerCount> secondsAway{};
    double sinceRefresh = 0.0;
    // The last "LastFocusTime" written, kept so that writing the next one allocates nothing.
    std::string focusText;
    bool inFocus = true;
};

} // namespace Main::Scripts::Managers
