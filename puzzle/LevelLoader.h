#pragma once

#include "puzzle/LevelData.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace Main::Scripts::GamePlay {

// A level or bonus list that cannot be used. The message names the file, the
// field and the fault, for example
// "content/levels/level_07.json: deckData.cardCount[2]: expected an integer".
class LevelLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one level from JSON text. sourceName starts every error message.
// Unknown fields, wrong types and broken content invariants are errors; the
// offsets of a deck and the pin offsets may be left out and take their defaults.
[[nodiscard]] LevelData ParseLevel(std::string_view jsonText, std::string_view sourceName);

// Reads one bonus list, {"levels": [level or null, ...]} with one slot per
// bonus prompt (kBonusLevelsPerList), from JSON text.
[[nodiscard]] BonusLevelList ParseBonusLevelList(std::string_view jsonText, std::string_view sourceName);

// Reads a level file; the path as given names the file in error messages.
[[nodiscard]] LevelData LoadLevelFile(const std::filesystem::path& file);

// Reads a bonus list file; the path as given names the file in error messages.
[[nodiscard]] BonusLevelList LoadBonusLevelListFile(const std::filesystem::path& file);

} // namespace Main::Scripts::GamePlay
