/*
 * Runs the level tool's validate, stats and generate commands in process, reading their return
 * codes and the text they write to a stream. Each test works in its own temporary folder, which
 * WriteContent fills with generated levels and one bonus list where a command needs complete
 * content. Tests of failure then damage chosen files before the command runs.
 */
#include "tools/levels/lib/Commands.h"

#include "puzzle/LevelContent.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/lib/LevelMaker.h"
#include "tools/levels/lib/LevelWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace LevelTools {
namespace {

namespace fs = std::filesystem;
using Main::Scripts::GamePlay::BonusFolderPath;
using Main::Scripts::GamePlay::kRegularLevelCount;
using Main::Scripts::GamePlay::LevelFilePath;
using testing::HasSubstr;
using TestSupport::TempFolder;

// The temporary stream closes at the end of the statement, so the text is on disk before a command
// reads it. It creates no folders, and a failed open goes unnoticed here.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Binary mode on both sides keeps line endings as written, so texts can be compared byte for byte.
std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A complete content folder of small generated levels.
void WriteContent(const fs::path& folder) {
    // Has to come first, because Write cannot put the bonus list into a folder that does not
    // exist.
    fs::create_directories(BonusFolderPath(folder));
    // Level 1 is generated apart from the rest: with 2 as the second argument validate reports its
    // tutorial switch, as a test below shows.
    Write(LevelFilePath(folder, 1), LevelToJson(GenerateLevel(1, 1)));
    for (int number = 2; number <= kRegularLevelCount; ++number) {
        Write(LevelFilePath(folder, number), LevelToJson(GenerateLevel(number, 3)));
    }
    Write(BonusFolderPath(folder) / "bonus_list_01.json", BonusLevelListToJson(GenerateBonusLevelList(9, 2)));
}

TEST(Commands, ValidateAcceptsGoodContent) {
    TempFolder folder;
    WriteContent(folder.path);
    std::ostringstream out;

    EXPECT_EQ(RunValidate(folder.path, out), 0) << out.str();
    EXPECT_EQ(out.str(), "checked 50 levels and 1 bonus lists: 0 problems\n");
}

TEST(Commands, ValidateNamesTheFileOfEveryProblem) {
    TempFolder folder;
    WriteContent(folder.path);
    auto level = GenerateLevel(3, 3);
    // Only the recorded count changes, so it no longer agrees with the moves the level takes.
    level.minMoveCount = 40;
    Write(LevelFilePath(folder.path, 3), LevelToJson(level));
    Write(LevelFilePath(folder.path, 1), LevelToJson(GenerateLevel(1, 2)));
    fs::remove(LevelFilePath(folder.path, 9));
    std::ostringstream out;

    // The return code is 1 although three files are bad: it tells failure, not the number of
    // problems.
    EXPECT_EQ(RunValidate(folder.path, out), 1);
    const std::string report = out.str();
    EXPECT_THAT(report, HasSubstr(LevelFilePath(folder.path, 3).string() + ": minMoveCount is 40 but the level takes"));
    EXPECT_THAT(report, HasSubstr(LevelFilePath(folder.path, 1).string() + ": the tutorial's switch"));
    EXPECT_THAT(report, HasSubstr(LevelFilePath(folder.path, 9).string() + ": cannot open the file"));
    EXPECT_THAT(report, HasSubstr("problems\n"));
}

TEST(Commands, StatsListsEveryLevel) {
    TempFolder folder;
    WriteContent(folder.path);
    std::ostringstream out;

    ASSERT_EQ(RunStats(folder.path, out), 0);
    const std::string report = out.str();
    std::istringstream lines(report);
    std::string header;
    std::string first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_THAT(header, HasSubstr("decks"));
    // Level 1: 2 decks, 6 cards, none horizontal, 1 switch, 7 moves, 4/2/0.
    EXPECT_THAT(first, testing::MatchesRegex("level_01.json +2 +6 +0 +1 +7 +4 +2 +0 .*3 3"));
    // One header line, then a line for each regular level and each level of the single bonus list.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1 + kRegularLevelCount + Main::Scripts::GamePlay::kBonusLevelsPerList);
}

TEST(Commands, GenerateWritesTheLevelsJson) {
    TempFolder folder;
    const fs::path file = folder.path / "level.json";
    std::ostringstream out;

    EXPECT_EQ(RunGenerate(12, 4, false, file, out), 0);
    EXPECT_EQ(Read(file), LevelToJson(GenerateLevel(12, 4)));
    EXPECT_EQ(RunGenerate(12, 4, true, std::nullopt, out), 0);
    // The stream holds the bonus list alone, which also shows that the earlier run to a file
    // printed nothing to it.
    EXPECT_EQ(out.str(), BonusLevelListToJson(GenerateBonusLevelList(12, 4)));
    // Kept last, after the stream has been compared. The missing parent folder makes the write
    // fail, and the command returns 1.
    EXPECT_EQ(RunGenerate(12, 4, false, folder.path / "missing" / "level.json", out), 1);
}

} // namespace
} // namespace LevelTools
