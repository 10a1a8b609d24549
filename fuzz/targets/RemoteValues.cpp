#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/FileRemoteConfigService.h"
#include "engine/services/ScriptedRemoteConfigService.h"
#include "puzzle/LevelStarThresholds.h"
#include "shell/GlobalSettings.h"
#include "shell/ItemDataHolder.h"
#include "shell/LevelSettingsRemote.h"
#include "shell/RemoteConfigsManager.h"
#include "shell/RemoteJson.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace Fuzz {

namespace {

using Main::Scripts::GlobalSettings::GlobalSettings;
using Main::Scripts::GlobalSettings::ItemDataHolder;
using Main::Scripts::RemoteJson::RemoteJsonError;
using LevelSettings = LevelSettingsRemote::LevelDataSettingsWrapper;

constexpr int kLevelAssets = 50;
constexpr int kItemAssets = 9;

void CheckIntegerList(std::string_view text) {
    const auto list = RemoteConfigsManager::IdleStringPricesToIntPrices(text);
    if (!list) return;
    if (list->size() != static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1) {
        throw Violation("an integer list of another length than its pieces");
    }
}

// A document that reads writes out as one that reads the same.
template <class Document>
void CheckDocument(std::string_view text) {
    Document document;
    try {
        document = Document::FromJson(text);
    } catch (const RemoteJsonError&) {
        return;
    }
    try {
        if (Document::FromJson(document.ToJson()) != document) throw Violation("a remote document reads back changed");
    } catch (const RemoteJsonError& error) {
        throw Violation(std::string("a remote document writes what it cannot read: ") + error.what());
    }
}

// The values applied as a launch applies them, to level and item assets
// like the shipped ones, in a world of its own (which owns the tunables).
void Apply(nlohmann::json values) {
    Engine::World world;
    Engine::Services::Set<Engine::RemoteConfigService>(
        std::make_unique<Engine::ScriptedRemoteConfigService>(std::move(values)));
    auto levels = std::make_shared<std::vector<Main::Scripts::GamePlay::LevelData>>(kLevelAssets);
    Engine::GameObject& object = world.CreateObject("RemoteConfigs");
    auto& levelSettings = object.AddComponent<LevelSettingsRemote>();
    levelSettings.levelDataList = std::make_shared<Main::Scripts::GamePlay::LevelStarThresholds>(levels);
    auto& manager = object.AddComponent<RemoteConfigsManager>();
    manager.levelSettingsRemote = &levelSettings;
    for (int i = 0; i < kItemAssets; ++i) {
        manager.itemData.push_back(std::make_shared<Main::Scripts::ItemUpgradeData>());
    }
    world.Step();
    const bool loaded = RemoteConfigsValues::Of(world).isRemoteConfigLoaded;
    const auto& order = GlobalSettings::Of(world).LevelOrder;
    const bool orderPlayable =
        std::all_of(order.begin(), order.end(), [](int index) { return index >= 0 && index < kLevelAssets; });
    Engine::Services::Remove<Engine::RemoteConfigService>();
    if (!loaded) throw Violation("remote values that never finish loading");
    if (!orderPlayable) throw Violation("a level order naming a level that does not exist");
}

} // namespace

void RemoteValues(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    CheckIntegerList(text);
    CheckDocument<ItemDataHolder>(text);
    CheckDocument<LevelSettings>(text);
    // A text that is a remote file's object is applied as one; any other
    // text is applied as the value of every structured key (one launch per
    // input, which keeps the fuzzer's pace).
    nlohmann::json file = Engine::FileRemoteConfigService::ValuesFromText(text, "fuzz.json");
    if (!file.empty()) {
        Apply(std::move(file));
        return;
    }
    // A remote file can only hand over text that is valid JSON, so valid UTF-8.
    const std::string value(text);
    try {
        (void)nlohmann::json(value).dump();
    } catch (const nlohmann::json::type_error&) {
        return;
    }
    Apply({{"LevelOrderV300", value},
           {"RoomItemData", value},
           {"LevelSettingsV300", value},
           {"RegularInterTimerDurationArray", value}});
}

} // namespace Fuzz
