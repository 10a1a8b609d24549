/*
 * Locates the content folder and reads the levels from it into memory. FindContentDirectory yields
 * the folder, LoadContent builds file paths from it and hands each file to the level loader, and
 * the order of loading fixes the index of each level and bonus list.
 */
#include "puzzle/LevelContent.h"

#include "puzzle/LevelLoader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Main::Scripts::GamePlay {
namespace {

namespace fs = std::filesystem;

bool HoldsContent(const fs::path& candidate) {
    std::error_code error;
    // The empty test matters because an empty path joined with "levels" would match a folder of
    // that name in the working directory. The error code turns a failed lookup into false instead
    // of an exception.
    return !candidate.empty() && fs::is_directory(candidate / "levels", error);
}

fs::path ProgramRelativeContent() {
    std::error_code error;
    // This link exists on Linux; where it cannot be read, the empty path returned is refused by
    // HoldsContent.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return program.parent_path() / ".." / ".." / "content";
}

fs::path EnvironmentContent() {
    const char* value = std::getenv("HUEDECK_CONTENT_DIR");
    return value == nullptr ? fs::path() : fs::path(value);
}

} // namespace

fs::path LevelFilePath(const fs::path& contentDirectory, int levelNumber) {
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "level_%02d.json", levelNumber);
    return contentDirectory / "levels" / name.data();
}

fs::path BonusFolderPath(const fs::path& contentDirectory) { return contentDirectory / "levels" / "bonus"; }

std::vector<fs::path> BonusListFilePaths(const fs::path& contentDirectory) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder gives an empty range, not an exception; LoadContent then reports that no
    // list was found.
    for (const auto& entry : fs::directory_iterator(BonusFolderPath(contentDirectory), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order, and a list's index depends on it. Names compare as
    // text, so "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    return files;
}

LevelContent LoadContent(const fs::path& contentDirectory) {
    LevelContent content;
    content.levels.reserve(kRegularLevelCount);
    for (int number = 1; number <= kRegularLevelCount; ++number) {
        // Level number n lands at index n - 1.
        content.levels.push_back(LoadLevelFile(LevelFilePath(contentDirectory, number)));
    }
    for (const fs::path& file : BonusListFilePaths(contentDirectory)) {
        content.bonusLists.push_back(LoadBonusLevelListFile(file));
    }
    // The builder picks the last list once the player has gone past them all,
    // so a game without any list could not build a bonus level at all.
    if (content.bonusLists.empty()) {
        throw LevelLoadError(BonusFolderPath(contentDirectory).string() + ": no bonus level list (*.json) found");
    }
    return content;
}

std::optional<fs::path> FindContentDirectory() {
    for (const fs::path& candidate : {EnvironmentContent(), ProgramRelativeContent(), fs::path("content")}) {
        if (HoldsContent(candidate)) {
            // Folds the ".." steps by text alone: /a/build-x/bin/../../content becomes /a/content.
            return candidate.lexically_normal();
        }
    }
    return std::nullopt;
}

} // namespace Main::Scripts::GamePlay
