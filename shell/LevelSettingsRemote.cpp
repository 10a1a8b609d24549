/*
 * Star thresholds travel between the remote JSON document and the level assets in both directions.
 * FromJson builds a wrapper that SetLevelSettings copies into the assets by position, and
 * DebugDefaultSettings reads the assets back and logs them through ToJson.
 */
#include "shell/LevelSettingsRemote.h"

#include "engine/core/Log.h"
#include "shell/RemoteJson.h"

#include <algorithm>

namespace {
LevelSettingsRemote::LevelDataSettings EntryFromJson(const nlohmann::json& entry) {
    using Main::Scripts::RemoteJson::CountField;
    // The values follow the field order of LevelDataSettings; the leading 0 is levelNo, which is
    // not taken from the document.
    return {0, CountField(entry, "maxStarCount"), CountField(entry, "threeStarCount"),
            CountField(entry, "twoStarCount"), CountField(entry, "oneStarCount")};
}
} // namespace

LevelSettingsRemote::LevelDataSettingsWrapper LevelSettingsRemote::LevelDataSettingsWrapper::FromJson(
    std::string_view text) {
    namespace RemoteJson = Main::Scripts::RemoteJson;
    const nlohmann::json document = RemoteJson::ParseObject(text);
    const nlohmann::json& entries = RemoteJson::ArrayField(document, "levelDataSettingsList");
    LevelDataSettingsWrapper wrapper;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        wrapper.levelDataSettingsList.push_back(EntryFromJson(RemoteJson::ObjectAt(entries, i, "levelDataSettingsList")));
    }
    return wrapper;
}

std::string LevelSettingsRemote::LevelDataSettingsWrapper::ToJson() const {
    // Made an array explicitly, since a default json value is null and an empty list would print
    // as null instead of [].
    nlohmann::json entries = nlohmann::json::array();
    for (const LevelDataSettings& entry : levelDataSettingsList) {
        entries.push_back({{"levelNo", entry.levelNo},
                           {"maxStarCount", entry.maxStarCount},
                           {"threeStarCount", entry.threeStarCount},
                           {"twoStarCount", entry.twoStarCount},
                           {"oneStarCount", entry.oneStarCount}});
    }
    return nlohmann::json{{"levelDataSettingsList", entries}}.dump();
}

void LevelSettingsRemote::SetLevelSettings(const LevelDataSettingsWrapper& settings) {
    if (!levelDataList) return;
    // With 40 assets and 30 entries, assets 0 to 29 change and the rest keep their thresholds;
    // surplus entries are ignored.
    const std::size_t count = std::min(levelDataList->Count(), settings.levelDataSettingsList.size());
    for (std::size_t i = 0; i < count; ++i) levelDataList->SetThresholds(i, settings.levelDataSettingsList[i]);
}

void LevelSettingsRemote::DebugDefaultSettings() const {
    LevelDataSettingsWrapper wrapper;
    if (levelDataList) {
        for (std::size_t i = 0; i < levelDataList->Count(); ++i) {
            LevelDataSettings entry = levelDataList->Thresholds(i);
            // Thresholds leaves levelNo at 0, so the index is filled in here.
            entry.levelNo = static_cast<int>(i);
            wrapper.levelDataSettingsList.push_back(entry);
        }
    }
    Engine::Log::Info(wrapper.ToJson());
}
