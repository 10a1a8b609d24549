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
    isInit = true;
    const std::string stored = UserJourneyLatestReport();
    if (!stored.empty()) {
        const std::optional<UserJourneyReport> report = UserJourneyReport::Parse(stored);
        if (!report) {
            Engine::Log::Warning("User journey report \"" + stored + "\" does not parse; starting again at journey 1");
            JourneyLevel = 1;
            LogUserJourneyStartEvent(true);
            return;
        }
        JourneyLevel = report->journey;
        if (report->started) {
            // The journey resumes without a new start event; its seconds count again from 0.
            RestartJourneyClock();
            elapsedTime = 0.0f;
            StartCountdown();
            return;
        }
        JourneyLevel = NextJourney(JourneyLevel);
    }
    LogUserJourneyStartEvent(true);
}

void UserJourneyReporter::LogUserJourneyStartEvent(bool sendLog) {
    StopCountdown();
    if (sendLog) {
        AnalyticsManager::LogJourneyStarted(JourneyNumberText(JourneyLevel));
        RestartJourneyClock();
    }
    SetUserJourneyLatestReport(UserJourneyReport::Started(JourneyLevel));
    elapsedTime = 0.0f;
    StartCountdown();
}

void UserJourneyReporter::CompleteJourney() {
    AnalyticsManager::LogJourneyCompleted(JourneyNumberText(JourneyLevel), GetUserJourneyDuration());
    const std::string report = UserJourneyReport::Completed(JourneyLevel);
    SetUserJourneyLatestReport(report);
    Engine::Log::Info(report);
    JourneyLevel = NextJourney(JourneyLevel);
}

void UserJourneyReporter::TryShownInter() {
    isLevelEndedOrFailed = true;
    if (UserJourneyReporter* reporter = Instance()) reporter->ClearLevelEndLater();
}

void UserJourneyReporter::ClearLevelEndLater() {
    // A later level end gets its own 4 s, not what is left of an earlier one's.
    levelEndClear.Stop();
    levelEndClear = Kiln::Utilities::Helper::InvokeAction(*this, [] { isLevelEndedOrFailed = false; }, levelEndSeconds);
}

void UserJourneyReporter::Pause() {
    if (!isInit) return;
    StopCountdown();
}

void UserJourneyReporter::Continue() {
    if (!isInit) return;
    StopCountdown();
    StartCountdown();
}

void UserJourneyReporter::PauseTimer() {
    if (!isJourneyClockRunning) return;
    elapsedDuration += (RWManager::Timestamp() - journeyStartTime) * timeMultiplier;
    isJourneyClockRunning = false;
}

void UserJourneyReporter::PlayTimer() {
    if (isJourneyClockRunning) return;
    journeyStartTime = RWManager::Timestamp();
    isJourneyClockRunning = true;
}

void UserJourneyReporter::RestartJourneyClock() {
    journeyStartTime = RWManager::Timestamp();
    elapsedDuration = 0.0;
    isJourneyClockRunning = true;
}

double UserJourneyReporter::GetUserJourneyDuration() {
    const double now = RWManager::Timestamp();
    const double running = isJourneyClockRunning ? (now - journeyStartTime) * timeMultiplier : 0.0;
    const double duration = elapsedDuration + running;
    journeyStartTime = now;
    elapsedDuration = 0.0;
    return duration;
}

void UserJourneyReporter::ResetTimer() {
    if (ResetMinimumSeconds <= 0) {
        elapsedTime = 0.0f;
    } else {
        const float latest = static_cast<float>(std::max(0, CurrentDuration() - ResetMinimumSeconds));
        elapsedTime = std::min(elapsedTime, latest);
    }
    Continue();
}

void UserJourneyReporter::OnApplicationFocus(bool hasFocus) {
    if (!isInit) return;
    if (hasFocus) {
        PlayTimer();
        Continue();
        return;
    }
    PauseTimer();
    Pause();
}

int UserJourneyReporter::GetRegularInterDuration() {
    if (RegularInterTimerDuration.empty()) return regularFallbackSeconds;
    const int last = static_cast<int>(RegularInterTimerDuration.size()) - 1;
    return RegularInterTimerDuration[static_cast<std::size_t>(std::min(std::max(JourneyLevel - 3, 0), last))];
}

bool UserJourneyReporter::IsBreakCounter() {
    if (!OnlyInGameInter) return OnlyLevelEndInter && !isLevelEndedOrFailed;
    if (!GlobalSettings::IsInGameStarted) return true;
    if (IsClickCountActivate) return GlobalSettings::InputCount < InterClickCount;
    if (IsDeckCountActivate) return GlobalSettings::DeckCompletedCount < InterDeckCount;
    return false;
}

UserJourneyReporter::JourneyKind UserJourneyReporter::KindOf(int journey) {
    if (journey == 1) return JourneyKind::RateUs;
    if (journey == 2) return JourneyKind::FirstInter;
    return JourneyKind::RegularInter;
}

int UserJourneyReporter::CurrentDuration() {
    switch (KindOf(JourneyLevel)) {
    case JourneyKind::RateUs:
        return RateUsTimerDuration;
    case JourneyKind::FirstInter:
        return FirstInterTimerDuration;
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
        return elapsedTime < static_cast<float>(RateUsTimerDuration) ||
               PlayerPrefKeys::CurrentLevel() <= RateUsStartLevel || IsBreakCounter();
    case JourneyKind::FirstInter:
        return elapsedTime < static_cast<float>(FirstInterTimerDuration) || IsBreakCounter() ||
               PlayerPrefKeys::CurrentLevel() <= FirstInterStartLevel;
    case JourneyKind::RegularInter:
        break;
    }
    return elapsedTime < static_cast<float>(GetRegularInterDuration()) || IsBreakCounter();
}

void UserJourneyReporter::StartCountdown() {
    if (isCorRunning) return;
    countdown = StartRoutine(Timer(KindOf(JourneyLevel)));
}

void UserJourneyReporter::StopCountdown() {
    countdown.Stop();
    isCorRunning = false;
}

Engine::Routine UserJourneyReporter::Timer(JourneyKind kind) {
    isCorRunning = true;
    while (KeepWaiting(kind)) {
        co_await BetterWaitForSeconds::WaitRealtime(1.0f);
        elapsedTime += 1.0f;
    }
    isLevelEndedOrFailed = false;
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
    LogUserJourneyStartEvent(true);
}

Engine::Routine UserJourneyReporter::InterstitialPrompt() {
    if (auto* adManager = RWManager::Instance()) adManager->ShowInterstitial();
    co_await Engine::NextFrame{};
    // With adverts on, the next journey starts when the interstitial closes.
    if (!RWManager::IsAdsEnable() || RWManager::IsDebugAdsEnable()) LogUserJourneyStartEvent(true);
}
