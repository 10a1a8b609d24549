#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace Kiln::Analytics {

// The one place that sends analytics, and the splash's start-up sequence.
// Every logging operation is static and sends at once, in call order, to the
// installed analytics service (nothing is sent when none is installed);
// custom events carry the current level, or the level just played for the
// events sent from the screens after a level, when CurrentLevel already
// names the next one.
//
// At creation it starts the social SDK; when it starts it runs the start-up
// sequence: at least 2 s of splash and at most 999 s of waiting for the
// analytics service, then waiting for remote configuration, then the pacing
// journeys' set-up and, a frame later, the first game scene. Those last two
// steps belong to UserJourneyReporter and GameManager; the first hook calls
// the reporter of the loaded scenes unless replaced, the splash scene hands
// in the second.
class AnalyticsManager final : public Engine::Component {
public:
    // The steps of other classes the start-up sequence ends with.
    struct StartUpHooks {
        // Runs UserJourneyReporter::Setup() on the reporter of the loaded scenes.
        std::function<void()> setupUserJourney = SetUpUserJourney;
        // Runs GameManager::LoadGamePlayScene().
        std::function<void()> loadGamePlayScene;
    };
    StartUpHooks startUpHooks;

    static void LogLevelStartEvent(int level);
    // Sends the record {"score": score} when a score is given, else no record.
    static void LogLevelCompleteEvent(int level, std::optional<int> score);
    static void LogLevelFailEvent(int level, std::optional<int> score);
    // The bonus-level events always carry the current level; the argument is not used.
    static void LogBonusLevelStartEvent(int level);
    static void LogBonusLevelCompletedEvent(int level);
    static void LogEnergyBought(bool isRW);
    // "{rewarded|star}_prop_upgrade_{type in lower case}_lvl{level}".
    static void LogFurnitureUpdated(const std::string& furnitureType, int furnitureLevel, bool isRW);
    // buttonName + "_Level-" + clickCount + "_" + "RW" or "Coin".
    static void LogPowerUpUsed(const std::string& buttonName, const std::string& clickCount, bool isRW);
    static void LogSkipLevel();
    static void LogExtraMoveClaimed();
    static void LogExtraMoveRejected();
    static void LogExtraStarsOffered();
    static void LogMultiplyStarsClaimed(int count);
    static void LogMultiplyStarsRejected();
    static void LogBonusStarsClaimed();
    static void LogExtraStarsRejected();
    static void LogCharClicked(const std::string& charName);
    static void LogCharUpgradeClicked(const std::string& charName);
    static void LogInterCompletedEvent();
    static void LogRewardedCompletedEvent();
    // "rw-" + status + "-" + eventName, for example "rw-Success-DAILY".
    static void LogRewardEvent(const std::string& eventName, const std::string& status);
    static void LogJourneyStarted(const std::string& journeyLevel);
    // Sends the record {"duration": duration}.
    static void LogJourneyCompleted(const std::string& journeyLevel, double duration);
    // The daily reward reports its collection here; the game sends nothing for it.
    static void LogDailyRewardCollected() {}

protected:
    void Awake() override;
    void Start() override;

private:
    // Sets up the pacing journeys of the reporter in the loaded scenes.
    static void SetUpUserJourney();
    // Reports app activation once the social SDK has started.
    static void InitCallback(bool succeeded);
    // The start-up sequence, from the splash to the first game scene.
    Engine::Routine LoadLevelScene();
};

} // namespace Kiln::Analytics
