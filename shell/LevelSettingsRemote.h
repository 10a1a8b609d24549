#pragma once

#include "engine/core/Component.h"
#include "puzzle/LevelData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Applies the remote star thresholds ("LevelSettingsV300") to the regular
// level assets. The shell uses only the header-only level record, not the
// puzzle library.
class LevelSettingsRemote final : public Engine::Component {
public:
    // One level's thresholds in the remote document; levelNo only helps people read it.
    struct LevelDataSettings {
        int levelNo = 0;
        int maxStarCount = 0;
        int threeStarCount = 0;
        int twoStarCount = 0;
        int oneStarCount = 0;

        friend bool operator==(const LevelDataSettings&, const LevelDataSettings&) = default;
    };

    // The "LevelSettingsV300" document: entry i is for level asset i.
    struct LevelDataSettingsWrapper {
        std::vector<LevelDataSettings> levelDataSettingsList;

        // Reads the document. Throws RemoteJson::RemoteJsonError when it is
        // not JSON, lacks the list, or an entry lacks a count or holds one
        // that is not a whole number of at least 0. levelNo is not read.
        [[nodiscard]] static LevelDataSettingsWrapper FromJson(std::string_view text);
        [[nodiscard]] std::string ToJson() const;

        friend bool operator==(const LevelDataSettingsWrapper&, const LevelDataSettingsWrapper&) = default;
    };

    // The regular level assets in asset order, shared with the level builder
    // so that it plays the thresholds set here.
    std::shared_ptr<std::vector<Main::Scripts::GamePlay::LevelData>> levelDataList;

    // Copies the four star fields of entry i into level asset i, for every i
    // below both the number of assets and the number of entries.
    void SetLevelSettings(const LevelDataSettingsWrapper& settings);
    // Logs the assets' current thresholds as a "LevelSettingsV300" document,
    // levelNo set to each asset's index.
    void DebugDefaultSettings() const;
};
