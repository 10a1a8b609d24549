#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Applies the remote star thresholds ("LevelSettingsV300") to the regular
// level assets. The shell sits below the puzzle and does not know its level
// record: the scene hands the assets over as LevelAssets
// (puzzle/LevelStarThresholds.h).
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

    // The level assets whose thresholds the document sets, in asset order.
    class LevelAssets {
    public:
        virtual ~LevelAssets() = default;
        [[nodiscard]] virtual std::size_t Count() const = 0;
        // The four star counts of asset `index` (levelNo is left 0).
        [[nodiscard]] virtual LevelDataSettings Thresholds(std::size_t index) const = 0;
        // Sets the four star counts of asset `index`; levelNo is not read.
        virtual void SetThresholds(std::size_t index, const LevelDataSettings& thresholds) = 0;
    };

    // The regular level assets, shared with the level builder so that it
    // plays the thresholds set here; none before the scene hands them over.
    std::shared_ptr<LevelAssets> levelDataList;

    // Copies the four star fields of entry i into level asset i, for every i
    // below both the number of assets and the number of entries.
    void SetLevelSettings(const LevelDataSettingsWrapper& settings);
    // Logs the assets' current thresholds as a "LevelSettingsV300" document,
    // levelNo set to each asset's index.
    void DebugDefaultSettings() const;
};
