// The analytics events of AnalyticsManager: names, level numbers and records.
#include "ads/AnalyticsManager.h"

#include "engine/core/Services.h"
#include "engine/services/AnalyticsService.h"
#include "shell/PlayerPrefKeys.h"

#include <algorithm>
#include <cctype>

namespace Kiln::Analytics {

namespace {
using Engine::AnalyticsParams;
using Main::Scripts::PlayerPrefKeys;

// Looks the service up afresh at each call and keeps no pointer, so an event goes to whatever is
// installed at that moment. A null result means that no service is installed.
Engine::AnalyticsService* Service() { return Engine::Services::Find<Engine::AnalyticsService>(); }

int CurrentLevel() { return PlayerPrefKeys::CurrentLevel(); }

// The level just played: the screens after a level send their events when
// CurrentLevel already names the next one.
int PreviousLevel() { return PlayerPrefKeys::CurrentLevel() - 1; }

// All custom events below pass through here. With no service installed the event is dropped, not
// kept for later.
void Send(std::string name, int level, std::optional<AnalyticsParams> params = std::nullopt) {
    if (auto* service = Service()) service->CustomEvent(std::move(name), level, std::move(params));
}

// The test is on the optional, not on the number: a score of 0 still gives the record {"score":
// 0}, and a missing score gives no record at all.
std::optional<AnalyticsParams> ScoreRecord(std::optional<int> score) {
    if (!score) return std::nullopt;
    return AnalyticsParams{{"score", *score}};
}

std::string LowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return text;
}
} // namespace

void AnalyticsManager::LogLevelStartEvent(int level) {
    if (auto* service = Service()) service->LevelStarted(level);
}

// The level comes from the caller and is sent as given. LevelManager has already advanced
// CurrentLevel when it calls this, so reading it here would report the next level.
void AnalyticsManager::LogLevelCompleteEvent(int level, std::optional<int> score) {
    if (auto* service = Service()) service->LevelCompleted(level, ScoreRecord(score));
}

void AnalyticsManager::LogLevelFailEvent(int level, std::optional<int> score) {
    if (auto* service = Service()) service->LevelFailed(level, ScoreRecord(score));
}

void AnalyticsManager::LogBonusLevelStartEvent(int /*level*/) { Send("bonus-level_started", CurrentLevel()); }

void AnalyticsManager::LogBonusLevelCompletedEvent(int /*level*/) { Send("bonus-level_completed", CurrentLevel()); }

void AnalyticsManager::LogEnergyBought(bool isRW) {
    Send(isRW ? "Energy_Buy_RW" : "Energy_Buy_Coin", CurrentLevel());
}

void AnalyticsManager::LogFurnitureUpdated(const std::string& furnitureType, int furnitureLevel, bool isRW) {
    // The first piece must be a std::string, since two C strings cannot be joined with +. For
    // example, "Sofa", 3 and true give "rewarded_prop_upgrade_sofa_lvl3".
    Send(std::string(isRW ? "rewarded" : "star") + "_prop_upgrade_" + LowerCase(furnitureType) + "_lvl" +
             std::to_string(furnitureLevel),
         CurrentLevel());
}

void AnalyticsManager::LogPowerUpUsed(const std::string& buttonName, const std::string& clickCount, bool isRW) {
    // The brackets around the choice are needed because + binds tighter than ?:. For example,
    // "Hint", "2" and false give "Hint_Level-2_Coin".
    Send(buttonName + "_Level-" + clickCount + "_" + (isRW ? "RW" : "Coin"), CurrentLevel());
}

void AnalyticsManager::LogSkipLevel() { Send("skip_level", CurrentLevel()); }
void AnalyticsManager::LogExtraMoveClaimed() { Send("claimed-extra_moves", CurrentLevel()); }
void AnalyticsManager::LogExtraMoveRejected() { Send("rejected-extra_moves", CurrentLevel()); }
void AnalyticsManager::LogExtraStarsOffered() { Send("extra_star-prompt-offered", PreviousLevel()); }

void AnalyticsManager::LogMultiplyStarsClaimed(int count) {
    // The count becomes part of the event name, so different counts are different events. With
    // CurrentLevel at 8, a count of 3 sends "claimed_multiply_stars_3" for level 7.
    Send("claimed_multiply_stars_" + std::to_string(count), PreviousLevel());
}

void AnalyticsManager::LogMultiplyStarsRejected() { Send("rejected-multiply_stars", PreviousLevel()); }
void AnalyticsManager::LogBonusStarsClaimed() { Send("claimed-multiply_stars_bonus", PreviousLevel()); }
void AnalyticsManager::LogExtraStarsRejected() { Send("rejected-extra_stars", PreviousLevel()); }
// The name keeps its case here, unlike the furniture type above.
void AnalyticsManager::LogCharClicked(const std::string& charName) { Send(charName + "_clicked", PreviousLevel()); }

void AnalyticsManager::LogCharUpgradeClicked(const std::string& charName) {
    Send("char_" + charName + "_upgrade_clicked", PreviousLevel());
}

void AnalyticsManager::LogInterCompletedEvent() { Send("inter_completed", CurrentLevel()); }
void AnalyticsManager::LogRewardedCompletedEvent() { Send("rewarded_completed", CurrentLevel()); }

void AnalyticsManager::LogRewardEvent(const std::string& eventName, const std::string& status) {
    Send("rw-" + status + "-" + eventName, CurrentLevel());
}

void AnalyticsManager::LogJourneyStarted(const std::string& journeyLevel) {
    Send(journeyLevel + "_journey_begin", CurrentLevel());
}

void AnalyticsManager::LogJourneyCompleted(const std::string& journeyLevel, double duration) {
    // The duration is passed on unchanged, so its unit is the caller's.
    Send(journeyLevel + "_journey_completed", CurrentLevel(), AnalyticsParams{{"duration", duration}});
}

} // namespace Kiln::Analytics
