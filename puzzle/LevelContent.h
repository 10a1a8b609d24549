#pragma once

#include "puzzle/LevelData.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Main::Scripts::GamePlay {

// How many regular levels the game ships; the default level order plays them 0 to 49.
inline constexpr int kRegularLevelCount = 50;

// Every level the game ships: the regular levels in asset order and the bonus lists.
struct LevelContent {
    std::vector<LevelData> levels;
    std::vector<BonusLevelList> bonusLists;
};

// The file of regular level number levelNumber (1-based): levels/level_07.json.
[[nodiscard]] std::filesystem::path LevelFilePath(const std::filesystem::path& contentDirectory, int levelNumber);

// The folder of the bonus lists: levels/bonus.
[[nodiscard]] std::filesystem::path BonusFolderPath(const std::filesystem::path& contentDirectory);

// The bonus list files, every .json file of the bonus folder in name order;
// that order is the order of the bonus lists.
[[nodiscard]] std::vector<std::filesystem::path> BonusListFilePaths(const std::filesystem::path& contentDirectory);

// Loads the regular levels level_01 to level_50 and every bonus list. Throws
// LevelLoadError naming the first file that is missing or malformed, or the
// bonus folder when it holds no list.
[[nodiscard]] LevelContent LoadContent(const std::filesystem::path& contentDirectory);

// The content folder to use: the environment variable HUEDECK_CONTENT_DIR,
// then content/ two folders above the running program (build-x/bin/ sits in
// the source tree), then ./content. The first one holding a levels folder
// wins; none when no candidate does.
[[nodiscard]] std::optional<std::filesystem::path> FindContentDirectory();

} // namespace Main::Scripts::GamePlay
