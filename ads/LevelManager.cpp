/*
 * Turns the start or end of a level into a change of the playing flag, an analytics report and an
 * event for listeners. The end reports clear the flag before they raise their event, so listeners
 * already see the level as over.
 */
#include "ads/LevelManager.h"

#include "ads/AnalyticsManager.h"
#include "shell/PlayerPrefKeys.h"

#include <limits>

namespace Kiln::SceneManagement {

namespace {
using Kiln::Analytics::AnalyticsManager;
using Main::Scripts::PlayerPrefKeys;
} // namespace

void LevelManager::StartLevel() {
    AnalyticsManager::LogLevelStartEvent(PlayerPrefKeys::CurrentLevel());
    Current().LevelStart.Invoke();
    // Set after the event: LevelStart listeners still see the flag's earlier value.
    Current().isLevelPlaying = true;
}

void LevelManager::StartBonusLevel() {
    Current().isLevelPlaying = false;
    AnalyticsManager::LogBonusLevelStartEvent(PlayerPrefKeys::CurrentLevel());
    Current().LevelStart.Invoke();
}

void LevelManager::InitLevelComplete(std::optional<int> score) {
    Current().isLevelPlaying = false;
    const int level = PlayerPrefKeys::CurrentLevel();
    // A damaged save may hold the largest level there is; it stays there
    // rather than wrapping round to a negative level.
    if (level < std::numeric_limits<int>::max()) PlayerPrefKeys::SetCurrentLevel(level + 1);
    // Uses the level read before the advance: finishing level 7 reports 7, while LevelComplete
    // listeners already read 8.
    AnalyticsManager::LogLevelCompleteEvent(level, score);
    Current().LevelComplete.Invoke();
}

void LevelManager::InitBonusLevelComplete() {
    Current().isLevelPlaying = false;
    AnalyticsManager::LogBonusLevelCompletedEvent(PlayerPrefKeys::CurrentLevel());
    Current().LevelComplete.Invoke();
}

void LevelManager::InitLevelFail(std::optional<int> score) {
    Current().isLevelPlaying = false;
    AnalyticsManager::LogLevelFailEvent(PlayerPrefKeys::CurrentLevel(), score);
    Current().LevelFail.Invoke();
}

} // namespace Kiln::SceneManagement
