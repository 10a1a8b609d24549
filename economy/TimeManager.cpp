#include "economy/TimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/RealTimeClock.h"
#include "engine/core/World.h"
#include "shell/GlobalSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Main::Scripts::Managers {

namespace {
using Settings = GlobalSettings::GlobalSettings;
constexpr char LastFocusKey[] = "LastFocusTime";

std::string NowText() { return Engine::RealTime().LocalNow().ToString(); }

// Seconds since 1970 of a local date-time text, counted as if the local
// calendar were UTC: differences between two such texts are what matter.
std::optional<double> CalendarSeconds(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return std::nullopt;
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}
} // namespace

std::string TimeManager::LastFocusTime() { return Engine::Preferences().GetString(LastFocusKey, NowText()); }

void TimeManager::SetLastFocusTime(const std::string& value) { Engine::Preferences().SetString(LastFocusKey, value); }

std::optional<double> TimeManager::SecondsBetween(const std::string& from, const std::string& to) {
    const std::optional<double> start = CalendarSeconds(from);
    const std::optional<double> end = CalendarSeconds(to);
    if (!start || !end) return std::nullopt;
    return *end - *start;
}

int TimeManager::TakeSecondsAway(AwayTimer timer) {
    double& pending = secondsAway[static_cast<std::size_t>(timer)];
    const double whole = std::min(std::floor(pending), static_cast<double>(std::numeric_limits<int>::max()));
    pending -= whole;
    return static_cast<int>(whole);
}

void TimeManager::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // Room for a date-time text, so that the first save of the focus time allocates nothing either.
    focusText.reserve(32);
}

// At launch the time since the game was last seen counts as time away.
void TimeManager::Start() { FocusGained(); }

void TimeManager::Update() {
    if (!inFocus) return;
    sinceRefresh += GetWorld().Time().unscaledDeltaTime;
    const double every = std::max(Settings::Current().EnergyTimeSaveSeconds, 1);
    if (sinceRefresh < every) return;
    sinceRefresh = 0.0;
    // Written every few seconds in every scene: the kept text is rewritten in place.
    Engine::RealTime().LocalNow().WriteTo(focusText);
    SetLastFocusTime(focusText);
}

void TimeManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus == inFocus) return;
    if (hasFocus) {
        FocusGained();
    } else {
        FocusLost();
    }
}

void TimeManager::OnApplicationQuit() {
    if (inFocus) FocusLost();
}

void TimeManager::FocusLost() {
    inFocus = false;
    SetLastFocusTime(NowText());
    Engine::Log::Info("focus lost date: " + LastFocusTime());
}

void TimeManager::FocusGained() {
    inFocus = true;
    sinceRefresh = 0.0;
    const std::string now = NowText();
    // An unreadable stored moment, like a clock set back, counts as no time away.
    const double span = std::max(SecondsBetween(LastFocusTime(), now).value_or(0.0), 0.0);
    TotalSecondsPassedOutFocus = span;
    for (double& pending : secondsAway) pending += span;
    SetLastFocusTime(now);
    const int whole = static_cast<int>(std::min(span, static_cast<double>(std::numeric_limits<int>::max())));
    Engine::Log::Info("focus gained date: " + now + " --- passed seconds: " + std::to_string(whole));
    OnSecondsAway.Invoke(whole);
}

} // namespace Main::Scripts::Managers
