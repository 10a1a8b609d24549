/*
 * Runs one countdown at a time for the current journey and turns its end into a rating prompt or
 * an interstitial. Setup picks the journey from the stored report, Timer counts and completes it,
 * and Prompt leads on to LogUserJourneyStartEvent for the next one. Two times are kept apart:
 * elapsedTime counts whole seconds for the countdown, while the journey clock in State() measures
 * the duration sent to analytics. Until Setup has run, Pause, Continue and focus changes do
 * nothing.
 */
#include "ads/UserJourneyReporter.h"

#include "ads/AnalyticsManager.h"
#include "ads/RWManager.h"
#include "ads/UserJourneyReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GameManager.h"
#include "shell/GlobalSettings.h"
#include "shell/Helper.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <limits>

namespace {
using Kiln::Analytics::AnalyticsManager;
using Kiln::Utilities::BetterWaitForSeconds;
using Main::Scripts::PlayerPrefKeys;
using Main::Scripts::GlobalSettings::GlobalSettings;

const std::string reportKey = "User_Journey-Latest_Report";
constexpr float levelEndSeconds = 4.0f;
constexpr float rateUsPauseSeconds = 2.0f;
// Used when remote configuration leaves the regular durations empty.
constexpr int regularFallbackSeconds = 60;

// The journey after this one; the largest number stays where it is.
int NextJourney(int journey) { return journey < std::numeric_limits<int>::max() ? journey + 1 : journey; }
} // namespace

std::string UserJourneyReporter::UserJourneyLatestReport() { return Engine::Preferences().GetString(reportKey, ""); }

void UserJourneyReporter::SetUserJourneyLatestReport(const std::string& value) {
    Engine::Preferences().SetString(reportKey, value);
}

void UserJourneyReporter::Awake() { GetWorld().DontDestroyOnLoad(GetGameObject()); }

void UserJourneyReporter::OnDisable() {
    // Hiding stops the routines; the flags must say so.
    isCorRunning = false;
}

void UserJourneyReporter::Setup() {
    State().isInit = true;
    const std::string stored = UserJourneyLatestReport();
    if (!stored.empty()) {
        const std::optional<UserJourneyReport> report = UserJourneyReport::Parse(stored);
        if (!report) {
            Engine::Log::Warning("User journey report \"" + stored + "\" does not parse; starting again at journey 1");
            State().JourneyLevel = 1;
            LogUserJourneyStartEvent(true);
            return;
        }
        State().JourneyLevel = report->journey;
        if (report->started) {
            // The journey resumes without a new start event; its seconds count again from 0.
            RestartJourneyClock();
            elapsedTime = 0.0f;
            StartCountdown();
            return;
        }
        // The stored journey was completed, so Journey_3_Completed leads to a start of journey 4.
        State().JourneyLevel = NextJourney(State().JourneyLevel);
    }
    LogUserJourneyStartEvent(true);
}

void UserJourneyReporter::LogUserJourneyStartEvent(bool sendLog) {
    // StartCountdown does nothing while isCorRunning is set, so the old countdown has to be
    // stopped first.
    StopCountdown();
    if (sendLog) {
        AnalyticsManager::LogJourneyStarted(JourneyNumberText(State().JourneyLevel));
        RestartJourneyClock();
    }
    SetUserJourneyLatestReport(UserJourneyReport::Started(State().JourneyLevel));
    elapsedTime = 0.0f;
    StartCountdown();
}

void UserJourneyReporter::CompleteJourney() {
    // Uses the journey number before it moves on; reading the duration also sets the clock back to
    // 0.
    AnalyticsManager::LogJourneyCompleted(JourneyNumberText(State().JourneyLevel), GetUserJourneyDuration());
    const std::string report = UserJourneyReport::Completed(State().JourneyLevel);
    // Stored before the prompt runs, so a game closed in between continues with the next journey.
    SetUserJourneyLatestReport(report);
    Engine::Log::Info(report);
    State().JourneyLevel = NextJourney(State().JourneyLevel);
}

void UserJourneyReporter::TryShownInter() {
    State().isLevelEndedOrFailed = true;
    if (UserJourneyReporter* reporter = Instance()) reporter->ClearLevelEndLater();
}

void UserJourneyReporter::ClearLevelEndLater() {
    // A later level end gets its own 4 s, not what is left of an earlier one's.
    levelEndClear.Stop();
    levelEndClear = Kiln::Utilities::Helper::InvokeAction(*this, [] { State().isLevelEndedOrFailed = false; }, levelEndSeconds);
}

void UserJourneyReporter::Pause() {
    if (!State().isInit) return;
    StopCountdown();
}

void UserJourneyReporter::Continue() {
    if (!State().isInit) return;
    // Stopping first replaces a running countdown with a new one of the current kind; elapsedTime
    // is left alone, so the count goes on from there.
    StopCountdown();
    StartCountdown();
}

void UserJourneyReporter::PauseTimer() {
    if (!State().isJourneyClockRunning) return;
    // Time stamps are in milliseconds: a clock started at 10000 and paused at 25000 adds 15
    // seconds.
    State().elapsedDuration += (RWManager::Timestamp() - State().journeyStartTime) * timeMultiplier;
    State().isJourneyClockRunning = false;
}

void UserJourneyReporter::PlayTimer() {
    if (State().isJourneyClockRunning) return;
    State().journeyStartTime = RWManager::Timestamp();
    State().isJourneyClockRunning = true;
}

void UserJourneyReporter::RestartJourneyClock() {
    State().journeyStartTime = RWManager::Timestamp();
    State().elapsedDuration = 0.0;
    State().isJourneyClockRunning = true;
}

double UserJourneyReporter::GetUserJourneyDuration() {
    const double now = RWManager::Timestamp();
    // With 40 s gathered before a pause and 5 s running since, the result is 45; a paused clock
    // adds nothing.
    const double running = State().isJourneyClockRunning ? (now - State().journeyStartTime) * timeMultiplier : 0.0;
    const double duration = State().elapsedDuration + running;
    // Moving the start to now keeps a running clock from counting the same seconds again.
    State().journeyStartTime = now;
    State().elapsedDuration = 0.0;
    return duration;
}

void UserJourneyReporter::ResetTimer() {
    if (Tunables().ResetMinimumSeconds <= 0) {
        elapsedTime = 0.0f;
    } else {
        // For a 60 s journey and a minimum of 20 the limit is 40: a count of 55 drops to 40, while
        // 30 stays. A minimum above the duration gives a limit of 0.
        const float latest = static_cast<float>(std::max(0, CurrentDuration() - Tunables().ResetMinimumSeconds));
        elapsedTime = std::min(elapsedTime, latest);
    }
    Continue();
}

void UserJourneyReporter::OnApplicationFocus(bool hasFocus) {
    if (!State().isInit) return;
    if (hasFocus) {
        PlayTimer();
        Continue();
        return;
    }
    PauseTimer();
    Pause();
}

int UserJourneyReporter::GetRegularInterDuration() {
    if (Tunables().RegularInterTimerDuration.empty()) return regularFallbackSeconds;
    const int last = static_cast<int>(Tunables().RegularInterTimerDuration.size()) - 1;
    // Journey 3 reads entry 0, and numbers past the table keep its last entry: with three entries,
    // journey 9 gives index 6, cut to 2. The lower bound of 0 covers journeys below 3.
    return Tunables().RegularInterTimerDuration[static_cast<std::size_t>(std::min(std::max(State().JourneyLevel - 3, 0), last))];
}

bool UserJourneyReporter::IsBreakCounter() {
    // Without the in-game rule, the player is held back only when the level-end rule is on and no
    // level has just ended; with both off, nothing here delays the prompt.
    if (!Tunables().OnlyInGameInter) return Tunables().OnlyLevelEndInter && !State().isLevelEndedOrFailed;
    if (!GlobalSettings::Current().IsInGameStarted) return true;
    // The click count takes precedence: when it is active, the deck count is not looked at.
    if (Tunables().IsClickCountActivate) return GlobalSettings::Current().InputCount < Tunables().InterClickCount;
    if (Tunables().IsDeckCountActivate) return GlobalSettings::Current().DeckCompletedCount < Tunables().InterDeckCount;
    return false;
}

UserJourneyReporter::JourneyKind UserJourneyReporter::KindOf(int journey) {
    if (journey == 1) return JourneyKind::RateUs;
    if (journey == 2) return JourneyKind::FirstInter;
    return JourneyKind::RegularInter;
}

int UserJourneyReporter::CurrentDuration() {
    switch (KindOf(State().JourneyLevel)) {
    case JourneyKind::RateUs:
        return Tunables().RateUsTimerDuration;
    case JourneyKind::FirstInter:
        return Tunables().FirstInterTimerDuration;
    case JourneyKind::RegularInter:
        break;
    }
    return GetRegularInterDuration();
}

bool UserJourneyReporter::KeepWaiting(JourneyKind kind) const {
    // In the order the rules are written: the level and moment tests only
    // count once the seconds have run out.
    switch (kind) {
    case JourneyKind::RateUs:
        // The start level itself does not pass: with RateUsStartLevel at 5, level 5 still waits
        // and level 6 goes on to the moment test.
        return elapsedTime < static_cast<float>(Tunables().RateUsTimerDuration) ||
               PlayerPrefKeys::CurrentLevel() <= Tunables().RateUsStartLevel || IsBreakCounter();
    case JourneyKind::FirstInter:
        return elapsedTime < static_cast<float>(Tunables().FirstInterTimerDuration) || IsBreakCounter() ||
               PlayerPrefKeys::CurrentLevel() <= Tunables().FirstInterStartLevel;
    case JourneyKind::RegularInter:
        break;
    }
    return elapsedTime < static_cast<float>(GetRegularInterDuration()) || IsBreakCounter();
}

void UserJourneyReporter::StartCountdown() {
    // Timer sets this flag itself. The kind is fixed at the start below, so a changed JourneyLevel
    // needs a stop and a new start.
    if (isCorRunning) return;
    countdown = StartRoutine(Timer(KindOf(State().JourneyLevel)));
}

void UserJourneyReporter::StopCountdown() {
    countdown.Stop();
    isCorRunning = false;
}

Engine::Routine UserJourneyReporter::Timer(JourneyKind kind) {
    isCorRunning = true;
    // Tested before the first wait and again after each one-second wait. When the seconds run out
    // at an unsuitable moment, the loop keeps counting and looks again a second later.
    while (KeepWaiting(kind)) {
        co_await BetterWaitForSeconds::WaitRealtime(1.0f);
        elapsedTime += 1.0f;
    }
    // Uses up the level end, so the same one does not also satisfy the next journey's countdown.
    State().isLevelEndedOrFailed = false;
    isCorRunning = false;
    CompleteJourney();
    elapsedTime = 0.0f;
    // The prompt runs on its own: it starts the next journey, which stops this countdown.
    prompt = StartRoutine(Prompt(kind));
}

Engine::Routine UserJourneyReporter::Prompt(JourneyKind kind) {
    co_await Engine::NextFrame{};
    if (kind == JourneyKind::RateUs) {
        co_await RateUsPrompt();
    } else {
        co_await InterstitialPrompt();
    }
}

Engine::Routine UserJourneyReporter::RateUsPrompt() {
    if (auto* gameManager = Kiln::SceneManagement::GameManager::Instance()) gameManager->RequestStoreReviewPrompt();
    co_await BetterWaitForSeconds::WaitRealtime(rateUsPauseSeconds);
    // The next journey starts after the 2 s pause, whatever came of the rating request.
    LogUserJourneyStartEvent(true);
}

Engine::Routine UserJourneyReporter::InterstitialPrompt() {
    if (auto* adManager = RWManager::Instance()) adManager->ShowInterstitial();
    co_await Engine::NextFrame{};
    // With adverts on, the next journey starts when the interstitial closes.
    if (!RWManager::IsAdsEnable() || RWManager::IsDebugAdsEnable()) LogUserJourneyStartEvent(true);
}
