#include "shell/RemoteConfigsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/RemoteConfigService.h"
#include "shell/FeatureTunables.h"
#include "shell/GlobalSettings.h"
#include "shell/ItemPrefKeys.h"
#include "shell/ProgressionType.h"

using Engine::RemoteConfigService;

namespace {
void Read(const RemoteConfigService& service, const std::string& key, int& target) {
    target = service.GetInt(key, target);
}
void Read(const RemoteConfigService& service, const std::string& key, bool& target) {
    target = service.GetBool(key, target);
}
// Seconds to wait: a negative value keeps the current one, with a warning.
void ReadSeconds(const RemoteConfigService& service, const std::string& key, float& target) {
    const float seconds = service.GetFloat(key, target);
    if (seconds >= 0.0f) {
        target = seconds;
        return;
    }
    Engine::Log::Warning("Remote config \"" + key + "\" = " + std::to_string(seconds) +
                         " rejected: a delay is 0 seconds or more; the tunable keeps its value");
}

// A key whose fallback is a fixed value rather than the current one: an
// absent key sets the fixed value, an unusable one keeps the current value.
template <class T>
void ReadOr(const RemoteConfigService& service, const std::string& key, T& target, T absentValue) {
    if (!service.HasKey(key)) {
        target = absentValue;
        return;
    }
    Read(service, key, target);
}

void WarnRejected(const std::string& key, std::string_view value, std::string_view reason) {
    Engine::Log::Warning("Remote config \"" + key + "\" = \"" + std::string(value) + "\" rejected: " +
                         std::string(reason) + "; the tunable keeps its value");
}

// The integer list under the key; none when the key is absent, or, with a
// warning naming the key, when its text is not such a list.
std::optional<std::vector<int>> ReadIntList(const RemoteConfigService& service, const std::string& key) {
    if (!service.HasKey(key)) return std::nullopt;
    const std::string text = service.GetString(key, "");
    auto list = RemoteConfigsManager::IdleStringPricesToIntPrices(text);
    if (!list) WarnRejected(key, text, "not a comma-separated list of whole numbers");
    return list;
}

// Replaces the array with the list under the key, whatever its length.
void SetIntUpgradeConfigs(std::vector<int>& refArray, const RemoteConfigService& service, const std::string& key) {
    if (auto list = ReadIntList(service, key)) refArray = std::move(*list);
}
} // namespace

void RemoteConfigsManager::Awake() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    if (auto* service = Engine::Services::Find<RemoteConfigService>()) Listen(*service);
}

void RemoteConfigsManager::Start() {
    // The values may have arrived before this manager existed; then they are applied now.
    RemoteConfigsValues& values = RemoteConfigsValues::Of(GetWorld());
    if (values.isRemoteConfigLoaded) return;
    auto* service = Engine::Services::Find<RemoteConfigService>();
    if (service == nullptr) {
        Engine::Log::Warning("No remote configuration service is installed; the tunables keep their code defaults");
        values.isRemoteConfigLoaded = true;
        return;
    }
    // A service installed after this manager was created is listened to from here.
    if (!loadedSubscription.Active()) Listen(*service);
    if (service->IsLoaded()) {
        RemoteConfigLoaded();
        return;
    }
    service->Fetch();
}

void RemoteConfigsManager::Listen(RemoteConfigService& service) {
    loadedSubscription = service.Loaded().Subscribe([this] { RemoteConfigLoaded(); });
}

void RemoteConfigsManager::RemoteConfigLoaded() {
    using Main::Scripts::GlobalSettings::GlobalSettings;
    using ProgressionMap::ItemPrefKeysTunables;
    using Journey = UserJourneyReporterTunables;
    const auto* found = Engine::Services::Find<RemoteConfigService>();
    if (found == nullptr) return;
    const RemoteConfigService& service = *found;

    Engine::World& world = GetWorld();
    Journey& journey = Journey::Of(world);
    ItemPrefKeysTunables& bonus = ItemPrefKeysTunables::Of(world);
    OutOfStarUITunables& outOfStar = OutOfStarUITunables::Of(world);
    RemoteConfigsValues& values = RemoteConfigsValues::Of(world);
    ReadOr(service, "EnableDebugUser", Kiln::UI::UIManagerTunables::Of(world).IsEnabledDebugUser, false);
    Read(service, "ResetMinimumSeconds", journey.ResetMinimumSeconds);
    LoadUserJourneyData(service);
    // Once remote configuration has loaded these two last 60 s unless the service says otherwise.
    ReadOr(service, "RateUsTimerDuration", journey.RateUsTimerDuration, 60);
    ReadOr(service, "FirstInterTimerDuration", journey.FirstInterTimerDuration, 60);
    SetIntUpgradeConfigs(journey.RegularInterTimerDuration, service, "RegularInterTimerDurationArray");
    Read(service, "OnlyLevelEndInter", journey.OnlyLevelEndInter);
    Read(service, "InterRequirementClickCount", journey.InterClickCount);
    Read(service, "InterRequirementDeckCount", journey.InterDeckCount);
    Read(service, "InterClickRequirementActivate", journey.IsClickCountActivate);
    Read(service, "InterDeckRequirementActivate", journey.IsDeckCountActivate);
    Read(service, "FirstInterStartLevel", journey.FirstInterStartLevel);
    Read(service, "RateUsStartLevel", journey.RateUsStartLevel);
    Read(service, "OnlyInGameInter", journey.OnlyInGameInter);
    Read(service, "BonusLevelFrequency", bonus.BonusLevelFrequency);
    Read(service, "BonusLevelFirstAppearing", bonus.BonusLevelFirstAppearing);
    Read(service, "BonusLevelMultiplierEarnedStar", values.BonusLevelMultiplierEarnedStar);
    Read(service, "OutOfStarPromptFrequency", outOfStar.OutOfStarPromptFrequency);
    Read(service, "OutOfStarPromptClickFrequency", outOfStar.OutOfStarPromptClickFrequency);
    Read(service, "OutOfStarPromptCanAppearOnFirst", values.OutOfStarPromptCanAppearOnFirst);
    Read(service, "OutOfStarEarnedStar", values.OutOfStarEarnedStar);
    Read(service, "BonusLevelEarnedStar", values.BonusLevelEarnedStar);
    ReadSeconds(service, "LoseItButtonAppearingDelay", values.LoseItButtonAppearingDelay);
    ApplyProgressionType(service);
    values.isRemoteConfigLoaded = true;
}

void RemoteConfigsManager::ApplyProgressionType(const RemoteConfigService& service) const {
    using ProgressionMap::ProgressionTunables;
    const std::string key = "ProgressionType";
    ProgressionTunables& progression = ProgressionTunables::Of(GetWorld());
    if (progression.chosenForRun || !service.HasKey(key)) return;
    const std::string text = service.GetString(key, "");
    if (const auto type = ProgressionMap::ParseProgressionType(text)) {
        progression.progressionType = *type;
        return;
    }
    WarnRejected(key, text, "the progression is \"adventure\" or \"room\"");
}

void RemoteConfigsManager::LoadUserJourneyData(const RemoteConfigService& service) {
    ApplyLevelOrder(service);
    ApplyRoomItemData(service);
    ApplyLevelSettings(service);
}

void RemoteConfigsManager::ApplyLevelOrder(const RemoteConfigService& service) const {
    using Main::Scripts::GlobalSettings::GlobalSettings;
    const std::string key = "LevelOrderV300";
    auto order = ReadIntList(service, key);
    if (!order) return;
    // The order has its fixed positions; entries past them are ignored.
    const std::size_t entries = order->size();
    order->resize(std::min(entries, GlobalSettings::Of(GetWorld()).LevelOrder.size()));
    // Guard: the level builder indexes the level assets with these values, so
    // an order naming a level that does not exist is rejected as a whole
    // instead of being copied in and crashing the builder later.
    const int assetCount = LevelAssetCount();
    const bool names = std::all_of(order->begin(), order->end(),
                                   [assetCount](int index) { return index >= 0 && index < assetCount; });
    if (!names) {
        WarnRejected(key, service.GetString(key, ""), "a level order holds level indices from 0 to " +
                                                          std::to_string(assetCount - 1));
        return;
    }
    std::copy(order->begin(), order->end(), GlobalSettings::Of(GetWorld()).LevelOrder.begin());
    if (entries > order->size()) {
        Engine::Log::Warning("Remote config \"" + key + "\" has " + std::to_string(entries) + " entries; those after the " +
                             std::to_string(order->size()) + "th are ignored");
    }
}

int RemoteConfigsManager::LevelAssetCount() const {
    using Main::Scripts::GlobalSettings::GlobalSettings;
    const LevelSettingsRemote* remote = levelSettingsRemote.Get();
    if (remote != nullptr && remote->levelDataList && remote->levelDataList->Count() > 0) {
        return static_cast<int>(remote->levelDataList->Count());
    }
    return static_cast<int>(GlobalSettings::Of(GetWorld()).LevelOrder.size());
}
