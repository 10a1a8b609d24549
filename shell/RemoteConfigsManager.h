#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "shell/RunState.h"
#include "shell/ItemUpgradeData.h"
#include "shell/LevelSettingsRemote.h"
#include "shell/Singleton.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class RemoteConfigService;
}

// Reads this launch's remote values into the tunables, once, when the
// remote-configuration service reports them loaded; the start-up waits for
// isRemoteConfigLoaded before the first level loads. It keeps its object
// alive across scene loads, since every scene reads its values.
//
// Remote values are outside input: a value that is absent keeps the
// tunable's fallback, and a value that is unusable (wrong type, a list that
// does not parse, a malformed document) keeps the tunable's current value
// with a warning naming the key. Nothing is written back to the store.
// The values remote configuration sets beside the tunables, and whether it
// has loaded, for this run of the game (its world): every run loads once.
struct RemoteConfigsValues : Kiln::Utilities::RunState<RemoteConfigsValues> {
    // Seconds before the decline button of a reward prompt is shown.
    float LoseItButtonAppearingDelay = 2.0f;
    // Stars the out-of-stars prompt grants.
    int OutOfStarEarnedStar = 3;
    // Stars a bonus level pays.
    int BonusLevelEarnedStar = 3;
    // Stars of a bonus level's rewarded multiplier.
    int BonusLevelMultiplierEarnedStar = 3;
    // The out-of-stars prompt may appear on the first room visit.
    bool OutOfStarPromptCanAppearOnFirst = true;
    // The remote values have been applied; stays true for the rest of the run.
    bool isRemoteConfigLoaded = false;
};

class RemoteConfigsManager final : public Kiln::Utilities::Singleton<RemoteConfigsManager> {
public:
    // The values of the game that runs now (RemoteConfigsValues).
    [[nodiscard]] static RemoteConfigsValues& Values() { return RemoteConfigsValues::Current(); }

    // The room item assets, entry i receiving entry i of "RoomItemData".
    std::vector<std::shared_ptr<Main::Scripts::ItemUpgradeData>> itemData;
    // Receives the "LevelSettingsV300" star thresholds.
    Engine::Ref<LevelSettingsRemote> levelSettingsRemote;

    // Applies every remote key in its fixed order from the installed
    // service, then sets isRemoteConfigLoaded.
    void RemoteConfigLoaded();
    // Applies the three structured keys: "LevelOrderV300", "RoomItemData"
    // and "LevelSettingsV300".
    void LoadUserJourneyData(const Engine::RemoteConfigService& service);

    // Parses a comma-separated list of decimal integers (white space around
    // a number and a leading sign allowed). Any piece that does not parse,
    // an empty one included, rejects the whole list.
    [[nodiscard]] static std::optional<std::vector<int>> IdleStringPricesToIntPrices(std::string_view priceStr);

    // Logs the item assets' current upgrade tables as a "RoomItemData" document.
    void DebugDefaultSettings() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void Listen(Engine::RemoteConfigService& service);
    void ApplyLevelOrder(const Engine::RemoteConfigService& service) const;
    // "ProgressionType": "adventure" or "room" for the meta scene, unless
    // the command line chose for this run.
    void ApplyProgressionType(const Engine::RemoteConfigService& service) const;
    void ApplyRoomItemData(const Engine::RemoteConfigService& service) const;
    void ApplyLevelSettings(const Engine::RemoteConfigService& service) const;
    // How many level assets a level order may name.
    [[nodiscard]] int LevelAssetCount() const;

    Engine::Subscription loadedSubscription;
};
