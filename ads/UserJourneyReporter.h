#pragma once

#include "engine/core/RoutineScheduler.h"
#include "shell/FeatureTunables.h"
#include "shell/Singleton.h"

#include <string>

// Decides when the player is asked to rate the game and when an
// interstitial is shown. Play time is cut into numbered journeys, each
// with one countdown of real seconds; once the countdown has run out and
// the player is at a suitable moment (by default inside a level after two
// card selections), the journey completes and its prompt fires: journey 1
// asks for a rating, journey 2 shows the first interstitial, every later
// journey a regular one. The last journey event is stored, so a restarted
// game carries on with the same journey. Journeys are reported to
// analytics with their duration, measured by the journey clock: real
// seconds of play, paused while the game is out of focus and while adverts
// play. The tunables come from UserJourneyReporterTunables (remote
// configuration). It keeps its object alive across scene loads.
class UserJourneyReporter final : public Kiln::Utilities::Singleton<UserJourneyReporter> {
public:
    // Milliseconds to seconds.
    static constexpr double timeMultiplier = 0.001;

    // What the journeys of this run of the game have counted so far; the
    // run's world holds it, so it lasts as long as the game runs.
    struct Journey : Kiln::Utilities::RunState<Journey> {
        // Number of the current journey.
        int JourneyLevel = 1;
        // Time stamp (ms since 1970, RWManager::Timestamp) the journey clock runs from.
        double journeyStartTime = 0.0;
        // Journey seconds gathered before the last pause of the journey clock.
        double elapsedDuration = 0.0;
        // The journey clock is counting (not paused).
        bool isJourneyClockRunning = false;
        // Setup has run.
        bool isInit = false;
        // A level has just ended (TryShownInter, for 4 s).
        bool isLevelEndedOrFailed = false;
    };
    [[nodiscard]] static Journey& State() { return Journey::Current(); }
    // The pacing tunables of this run (remote configuration sets them).
    [[nodiscard]] static UserJourneyReporterTunables& Tunables() { return UserJourneyReporterTunables::Current(); }

    // Seconds counted by the running countdown.
    float elapsedTime = 0.0f;
    // A countdown is running.
    bool isCorRunning = false;

    // The last journey event ("User_Journey-Latest_Report", default empty).
    [[nodiscard]] static std::string UserJourneyLatestReport();
    static void SetUserJourneyLatestReport(const std::string& value);

    // Restores the stored journey or starts the next one; the start-up sequence calls it once.
    void Setup();
    // Starts journey JourneyLevel: with sendLog its start is reported and
    // the journey clock restarts; then its countdown starts from 0.
    void LogUserJourneyStartEvent(bool sendLog);
    // Marks that a level has just ended, for 4 s; the level's end screens call it.
    static void TryShownInter();
    // Stops the countdown, keeping its seconds (nothing before Setup).
    void Pause();
    // Restarts the current journey's countdown where it stopped (nothing before Setup).
    void Continue();
    // Stops the journey clock, keeping the seconds it has counted. Pausing
    // a paused clock changes nothing, so overlapping pauses (focus lost
    // during a video) count their time once.
    static void PauseTimer();
    // Restarts a paused journey clock; a running one keeps counting, so a
    // video that failed without ever showing loses none of the journey.
    static void PlayTimer();
    // Sets the countdown back after a finished rewarded video, then Continue().
    // ResetMinimumSeconds <= 0 starts it over. A positive value N makes the
    // rewarded video buy at least N seconds before the journey can
    // complete: the seconds counted are cut to the journey's duration minus
    // N (never below 0), and left alone when fewer remain counted already.
    void ResetTimer();
    [[nodiscard]] static bool IsInit() { return State().isInit; }

    // The journey seconds since the clock last restarted (paused time left
    // out); restarts it from 0, paused or running as it was.
    [[nodiscard]] static double GetUserJourneyDuration();
    // The countdown length of journeys 3 and later, from RegularInterTimerDuration.
    [[nodiscard]] static int GetRegularInterDuration();
    // Whether the player is not at a suitable moment for a prompt yet.
    [[nodiscard]] static bool IsBreakCounter();

    // Losing focus pauses the journey clock and the countdown; regaining it resumes both.
    void OnApplicationFocus(bool hasFocus) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    enum class JourneyKind { RateUs, FirstInter, RegularInter };

    [[nodiscard]] static JourneyKind KindOf(int journey);
    // The countdown length of the current journey.
    [[nodiscard]] static int CurrentDuration();
    // Whether the countdown of this kind keeps waiting.
    [[nodiscard]] bool KeepWaiting(JourneyKind kind) const;
    // Starts the journey clock from 0, running.
    static void RestartJourneyClock();
    void StartCountdown();
    void StopCountdown();
    void CompleteJourney();
    Engine::Routine Timer(JourneyKind kind);
    Engine::Routine Prompt(JourneyKind kind);
    Engine::Routine RateUsPrompt();
    Engine::Routine InterstitialPrompt();
    void ClearLevelEndLater();

    Engine::RoutineHandle countdown;
    Engine::RoutineHandle prompt;
    Engine::RoutineHandle levelEndClear;
};
