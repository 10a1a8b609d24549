#pragma once

#include "puzzle/LevelData.h"
#include "shell/LevelSettingsRemote.h"

#include <memory>
#include <utility>
#include <vector>

namespace Main::Scripts::GamePlay {

// The regular level assets as the targets of the remote star thresholds
// (LevelSettingsRemote): the same list the level builder plays, so the
// builder plays the thresholds the document set.
class LevelStarThresholds final : public LevelSettingsRemote::LevelAssets {
public:
    explicit LevelStarThresholds(std::shared_ptr<std::vector<LevelData>> assets) : levels(std::move(assets)) {}

    [[nodiscard]] std::size_t Count() const override { return levels ? levels->size() : 0; }
    [[nodiscard]] LevelSettingsRemote::LevelDataSettings Thresholds(std::size_t index) const override {
        const LevelData& level = (*levels)[index];
        return {0, level.maxStarCount, level.threeStarCount, level.twoStarCount, level.oneStarCount};
    }
    void SetThresholds(std::size_t index, const LevelSettingsRemote::LevelDataSettings& thresholds) override {
        LevelData& level = (*levels)[index];
        level.maxStarCount = thresholds.maxStarCount;
        level.threeStarCount = thresholds.threeStarCount;
        level.twoStarCount = thresholds.twoStarCount;
        level.oneStarCount = thresholds.oneStarCount;
    }

private:
    std::shared_ptr<std::vector<LevelData>> levels;
};

} // namespace Main::Scripts::GamePlay
