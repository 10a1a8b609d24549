/*
 * Decides between asking for a store review and asking for an interstitial, from the current level
 * and the time since the stored stamp.
 */
#include "ads/LevelBaseJourneySystem.h"

#include "ads/RWManager.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefKeys.h"

namespace {
using Kiln::SceneManagement::GameManager;
using Main::Scripts::PlayerPrefKeys;
} // namespace

void LevelBaseJourneySystem::SetTimeStamp() { lastInterShownTime = static_cast<std::int64_t>(RWManager::Timestamp()); }

bool LevelBaseJourneySystem::TryShowInterstitial() const {
    const int level = PlayerPrefKeys::CurrentLevel();
    if (!GameManager::IsRateUsShown() && level >= RateUsLevel) {
        if (auto* gameManager = GameManager::Instance()) gameManager->RequestStoreReviewPrompt();
        return false;
    }
    if (level <= FirstInterLevel) return false;
    const double sinceLast = RWManager::Timestamp() - static_cast<double>(lastInterShownTime);
    // The stamps are in milliseconds: at 60 seconds the limit is 60000, and a gap of exactly 60000
    // is still refused.
    if (sinceLast <= static_cast<double>(InterFrequency) * 1000.0) return false;
    if (auto* adManager = RWManager::Instance()) adManager->ShowInterstitial();
    return true;
}
