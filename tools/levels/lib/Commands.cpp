/*
 * Implements the level tool's validate, stats and generate commands. Each writes to the stream it
 * is given and returns an exit code, 0 for success and 1 for failure. Validate loads level files
 * one by one and adds up their problems, stats loads the whole content at once and prints a table,
 * and generate turns a seed and a difficulty into JSON text.
 */
#include "tools/levels/lib/Commands.h"

#include "puzzle/LevelContent.h"
#include "puzzle/LevelLoader.h"
#include "tools/levels/lib/LevelMaker.h"
#include "tools/levels/lib/LevelValidator.h"
#include "tools/levels/lib/LevelWriter.h"
#include "tools/levels/lib/SwapCount.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace LevelTools {
namespace {

namespace fs = std::filesystem;
using namespace Main::Scripts::GamePlay;

// Returns the number of messages so that the caller can add it to its running total.
int Report(const std::string& file, const std::vector<std::string>& problems, std::ostream& out) {
    for (const std::string& problem : problems) {
        out << file << ": " << problem << "\n";
    }
    return static_cast<int>(problems.size());
}

std::string StatsRow(const std::string& name, const LevelData& level) {
    int cards = 0;
    int horizontal = 0;
    std::string perDeck;
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        cards += level.deckData.cardCount[d];
        horizontal += level.deckOffsetData[d].isHorizontal ? 1 : 0;
        perDeck += (d == 0 ? "" : " ") + std::to_string(level.deckData.cardCount[d]);
    }
    const std::optional<int> minimum = MinimumSwaps(level);
    // snprintf cuts a row that would not fit, so a long list of decks is shortened rather than
    // written past the buffer.
    char row[256];
    // The temporary string behind the minimum lives until the call ends, so its c_str stays valid.
    // A level without a minimum shows "-".
    std::snprintf(row, sizeof row, "%-24s %5d %5d %10d %4s %4d %5d %4d %4d  %-10s %s", name.c_str(),
                  level.deckData.deckCount, cards, horizontal, minimum ? std::to_string(*minimum).c_str() : "-",
                  level.maxStarCount, level.threeStarCount, level.twoStarCount, level.oneStarCount,
                  level.tableData.tableMaterialID.c_str(), perDeck.c_str());
    return row;
}

bool WriteText(const fs::path& file, const std::string& text) {
    // Binary mode keeps line ends as they are in the text on every platform.
    std::ofstream stream(file, std::ios::binary);
    stream << text;
    return static_cast<bool>(stream);
}

} // namespace

int RunValidate(const fs::path& contentDirectory, std::ostream& out) {
    int problems = 0;
    for (int number = 1; number <= kRegularLevelCount; ++number) {
        const fs::path file = LevelFilePath(contentDirectory, number);
        // Caught inside the loop, so a file that fails to load counts as one problem and the
        // remaining files are still checked.
        try {
            // Only level 1 is validated as the tutorial level.
            problems += Report(file.string(), ValidateLevel(LoadLevelFile(file), {.tutorialLevel = number == 1}), out);
        } catch (const LevelLoadError& error) {
            out << error.what() << "\n";
            ++problems;
        }
    }
    const std::vector<fs::path> bonusFiles = BonusListFilePaths(contentDirectory);
    // Without this, a folder with no lists would add nothing to the total and pass.
    if (bonusFiles.empty()) {
        out << BonusFolderPath(contentDirectory).string() << ": no bonus level list (*.json) found\n";
        ++problems;
    }
    for (const fs::path& file : bonusFiles) {
        try {
            problems += Report(file.string(), ValidateBonusLevelList(LoadBonusLevelListFile(file)), out);
        } catch (const LevelLoadError& error) {
            out << error.what() << "\n";
            ++problems;
        }
    }
    out << "checked " << kRegularLevelCount << " levels and " << bonusFiles.size() << " bonus lists: " << problems
        << (problems == 1 ? " problem" : " problems") << "\n";
    return problems == 0 ? 0 : 1;
}

int RunStats(const fs::path& contentDirectory, std::ostream& out) {
    LevelContent content;
    // Unlike validate, one load error ends the command before any of the table is printed.
    try {
        content = LoadContent(contentDirectory);
    } catch (const LevelLoadError& error) {
        out << error.what() << "\n";
        return 1;
    }
    char header[256];
    // The column widths repeat those in StatsRow; change both together or the table loses its
    // alignment.
    std::snprintf(header, sizeof header, "%-24s %5s %5s %10s %4s %4s %5s %4s %4s  %-10s %s", "level", "decks", "cards",
                  "horizontal", "min", "max", "three", "two", "one", "table", "cards per deck");
    out << header << "\n";
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        // Level numbers start at 1, the vector at 0. The directory can be empty because only the
        // file name is kept.
        out << StatsRow(LevelFilePath("", static_cast<int>(i) + 1).filename().string(), content.levels[i]) << "\n";
    }
    const std::vector<fs::path> bonusFiles = BonusListFilePaths(contentDirectory);
    for (std::size_t list = 0; list < content.bonusLists.size(); ++list) {
        const auto& levels = content.bonusLists[list].levels;
        for (std::size_t slot = 0; slot < levels.size(); ++slot) {
            // Pairs lists with files by index, so the content must hold its bonus lists in the
            // order BonusListFilePaths returns them. Slots count from 0.
            const std::string name = bonusFiles[list].filename().string() + "[" + std::to_string(slot) + "]";
            // An empty slot still gets a line, which keeps the numbering complete.
            out << (levels[slot] ? StatsRow(name, *levels[slot]) : name + " (empty)") << "\n";
        }
    }
    return 0;
}

int RunGenerate(std::uint32_t seed, int difficulty, bool bonusList, const std::optional<fs::path>& file,
                std::ostream& out) {
    // The text is complete before the output file is opened, so an exception during generation
    // leaves an existing file untouched.
    const std::string text = bonusList ? BonusLevelListToJson(GenerateBonusLevelList(seed, difficulty))
                                       : LevelToJson(GenerateLevel(seed, difficulty));
    // With no file the JSON goes to the stream with nothing added, so the output can be used as a
    // level file.
    if (!file) {
        out << text;
        return 0;
    }
    if (!WriteText(*file, text)) {
        out << file->string() << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

} // namespace LevelTools
