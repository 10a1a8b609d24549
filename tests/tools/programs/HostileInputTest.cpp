// The simulator and the level tool run as a player or a level author would
// run them, on content and remote values that a careless edit or a hostile
// sender could produce: each must end with a clear message, never abort.

#include "tests/support/RunCommand.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using TestSupport::CommandResult;
using TestSupport::Quoted;
using TestSupport::RunProgram;

// Each test spoils one value in a private copy of the shipped content, or writes a remote config
// file beside it, then runs the built simulator or level tool on it as a separate program. The
// result is judged only by signal, exit code and printed text. The spoiling has to come before the
// run, because the programs get nothing but paths.
std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    // A file that is empty or can't be opened gives an empty string, which Edit then reports as a
    // pattern not found.
    text << stream.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a program
// starts.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class HostileInputTest : public ::testing::Test {
protected:
    HostileInputTest() { fs::copy(TestSupport::SourceContent(), content, fs::copy_options::recursive); }

    // Replaces the first match of the pattern in a content file.
    void Edit(const std::string& relative, const std::string& pattern, const std::string& replacement) {
        const fs::path file = content / relative;
        const std::string before = Read(file);
        // A dollar sign in the replacement is special to regex_replace: $& would insert the
        // matched text.
        const std::string after = std::regex_replace(before, std::regex(pattern), replacement,
                                                     std::regex_constants::format_first_only);
        // A failed assertion leaves only Edit, with the file untouched; the test itself runs on.
        ASSERT_NE(before, after) << pattern << " not found in " << file;
        Write(file, after);
    }

    [[nodiscard]] CommandResult Sim(const std::string& arguments) const {
        return RunProgram(HUEDECK_SIM_PROGRAM, "--content-dir " + Quoted(content.string()) + " " + arguments);
    }

    [[nodiscard]] CommandResult Levels(const std::string& command) const {
        return RunProgram(HUEDECK_LEVELS_PROGRAM, command + " " + Quoted(content.string()));
    }

    TestSupport::TempFolder folder;
    // Must stay declared after folder, whose path it reads; both are ready before the constructor
    // body copies into it.
    fs::path content = folder.path / "content";
};

TEST_F(HostileInputTest, ANumberBeyondADoubleInALevelIsAnErrorNamingTheFile) {
    // The number is well-formed JSON, but a double ends near 1.8e308.
    Edit("levels/level_05.json", "\"maxStarCount\": [0-9]+", "\"maxStarCount\": 1e400");
    const std::string file = (content / "levels" / "level_05.json").string();

    for (const std::string command : {"validate", "stats"}) {
        SCOPED_TRACE(command);
        const CommandResult levels = Levels(command);
        EXPECT_EQ(levels.signal, 0) << levels.output;
        EXPECT_EQ(levels.exitCode, 1) << levels.output;
        EXPECT_THAT(levels.output, HasSubstr(file + ": invalid JSON"));
    }

    // One level is requested, yet the broken level_05.json must still stop the run.
    const CommandResult sim = Sim("--levels 1");
    EXPECT_EQ(sim.signal, 0) << sim.output;
    EXPECT_EQ(sim.exitCode, 1) << sim.output;
    EXPECT_THAT(sim.output, HasSubstr("huedeck-sim: " + file + ": invalid JSON"));
}

TEST_F(HostileInputTest, ANumberBeyondADoubleInARemoteDocumentIsWarnedAboutAndThePlayGoesOn) {
    const fs::path remote = folder.path / "remote.json";
    // Both values are strings holding escaped JSON, so the outer document parses and the oversized
    // numbers appear only when the inner text is parsed.
    Write(remote, R"({"LevelSettingsV300": "{\"levelDataSettingsList\":[{\"maxStarCount\":1e400}]}",
                     "RoomItemData": "{\"items\":[{\"requiredStars\":[-1e400],\"isRw\":[false]}]}"})");
    const CommandResult sim = Sim("--levels 2 --remote-config " + Quoted(remote.string()));
    EXPECT_EQ(sim.signal, 0) << sim.output;
    ASSERT_EQ(sim.exitCode, 0) << sim.output;
    EXPECT_THAT(sim.output, HasSubstr("Remote config \"LevelSettingsV300\" could not be applied"));
    EXPECT_THAT(sim.output, HasSubstr("Remote config \"RoomItemData\" could not be applied"));
    EXPECT_THAT(sim.output, HasSubstr("2 levels: 2 won"));
}

} // namespace
