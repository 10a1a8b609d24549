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
    LevelStart.Invoke();
    isLevelPlaying = true;
}

void LevelManager::StartBonusLevel() {
    isLevelPlaying = false;
    AnalyticsManager::LogBonusLevelStartEvent(PlayerPrefKeys::CurrentLevel());
    LevelStart.Invoke();
}

void LevelManager::InitLevelComplete(std::optional<int> score) {
    isLevelPlaying = false;
    const int level = PlayerPrefKeys::CurrentLevel();
    // A damaged save may hold the largest level there is; it stays there
    // rather than wrapping round to a negative level.
    if (level < std::numeric_limits<int>::max()) PlayerPrefKeys::SetCurrentLevel(level + 1);
    AnalyticsManager::LogLevelCompleteEvent(level, score);
    LevelComplete.Invoke();
}

void LevelManager::InitBonusLevelComplete() {
    isLevelPlaying = false;
    AnalyticsManager::LogBonusLevelCompletedEvent(PlayerPrefKeys::CurrentLevel());
    LevelComplete.Invoke();
}

void LevelManager::InitLevelFail(std::optional<int> score) {
    isLevelPlaying = false;
    AnalyticsManager::LogLevelFailEvent(PlayerPrefKeys::CurrentLevel(), score);
    LevelFail.Invoke();
}

} // namespace Kiln::SceneManagement
