#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace LevelTools {

// Checks every regular level file and bonus list file of the content folder
// against ValidateLevel (the first level also against the tutorial's
// switch). Writes one line per problem, "file: problem", then a summary.
// Returns 0 when everything passes, 1 otherwise.
int RunValidate(const std::filesystem::path& contentDirectory, std::ostream& out);

// Writes one line per level (regular levels, then each bonus list's slots):
// decks, cards, horizontal decks, the minimum number of switches, the move
// limit and star thresholds, the table. Returns 1 when a file cannot be read.
int RunStats(const std::filesystem::path& contentDirectory, std::ostream& out);

// Generates a level (or a bonus list of six) and writes its JSON to the file,
// or to `out` when no file is given. Returns 1 when the file cannot be written.
int RunGenerate(std::uint32_t seed, int difficulty, bool bonusList, const std::optional<std::filesystem::path>& file,
                std::ostream& out);

} // namespace LevelTools
