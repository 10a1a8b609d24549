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
#include <charconv>
#include <limits>
#include <string_view>

namespace Main::Scripts::Managers {

namespace {
using Settings = GlobalSettings::GlobalSettings;
constexpr char LastFocusKey[] = "LastFocusTime";

std::string NowText() { return Engine::RealTime().LocalNow().ToString(); }

// The next run of decimal digits, as a number up to `largest`, and the text
// after it; nothing for no digits, a sign, or a value past `largest`. The
// value is checked here, before any calendar type narrows it.
std::optional<int> TakeNumber(std::string_view& text, int largest) {
    std::size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
    if (length == 0 || length > 9) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + length, value);
    text.remove_prefix(length);
    if (value > largest) return std::nullopt;
    return value;
}

bool TakeSeparator(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    return true;
}

// Seconds since 1970 of a local date-time text "YYYY-MM-DD HH:MM:SS",
// counted as if the local calendar were UTC: differences between two such
// texts are what matter. Nothing when the text is not a real moment.
std::optional<double> CalendarSeconds(std::string_view text) {
    const auto year = TakeNumber(text, 9999);
    const auto month = TakeSeparator(text, '-') ? TakeNumber(text, 12) : std::nullopt;
    const auto day = TakeSeparator(text, '-') ? TakeNumber(text, 31) : std::nullopt;
    const auto hour = TakeSeparator(text, ' ') ? TakeNumber(text, 23) : std::nullopt;
    const auto minute = TakeSeparator(text, ':') ? TakeNumber(text, 59) : std::nullopt;
    const auto second = TakeSeparator(text, ':') ? TakeNumber(text, 60) : std::nullopt;
    if (!year || !month || !day || !hour || !minute || !second || !text.empty() || *year < 1) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    return static_cast<double>(days) * 86400.0 + *hour * 3600.0 + *minute * 60.0 + *second;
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
    const std::string last = LastFocusTime();
    const std::optional<double> measured = SecondsBetween(last, now);
    // An unreadable stored moment, like a clock set back, counts as no time away.
    if (!measured) Engine::Log::Warning("\"LastFocusTime\" holds \"" + last + "\", which is no date and time; no time away is counted");
    const double span = std::max(measured.value_or(0.0), 0.0);
    TotalSecondsPassedOutFocus = span;
    for (double& pending : secondsAway) pending += span;
    // The new moment and what the span earns (energy, the countdowns) land
    // together: a kill between them would lose the span or count it twice.
    Engine::PreferenceTransaction regained;
    SetLastFocusTime(now);
    const int whole = static_cast<int>(std::min(span, static_cast<double>(std::numeric_limits<int>::max())));
    Engine::Log::Info("focus gained date: " + now + " --- passed seconds: " + std::to_string(whole));
    OnSecondsAway.Invoke(whole);
    regained.Commit();
}

} // namespace Main::Scripts::Managers
