// The program itself, run as a subprocess: its command line, its refusal
// to run without a display, and offscreen runs with screenshots.

#include "tests/app/OffscreenTestSupport.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace App::Testing {
namespace {

// A new fixture is built for each test, so every test gets its own folder object; runs within one
// test share it.
class ProgramTest : public ::testing::Test {
protected:
    // Keeps the saved data and the remote configuration path inside the test's folder. No test
    // creates none.json. The leading space lets the result be appended straight to other
    // arguments.
    [[nodiscard]] std::string Quiet() const {
        return " --data-dir " + (folder.path / "save").string() + " --remote-config " + (folder.path / "none.json").string();
    }
    TestSupport::TempFolder folder;
};

TEST_F(ProgramTest, HelpListsTheCommandLine) {
    const ProgramResult result = RunProgram("--help");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("--offscreen"), std::string::npos);
    EXPECT_NE(result.output.find("--script FILE"), std::string::npos);
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoInOneLineAndFails) {
    // The prefix goes before the program's path, so env removes the three variables for this run
    // alone and the test's own environment is untouched.
    const ProgramResult result = RunProgram(Quiet(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("--offscreen"), std::string::npos) << result.output;
    // The first line break must also be the last character. Empty output would satisfy this too,
    // as npos equals 0 - 1, so the search above is what rules it out.
    EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << "one line: " << result.output;
}

TEST_F(ProgramTest, WrongOptionsAndScriptsAreRefusedBeforeAnythingStarts) {
    // The size lacks its height. Exit code 2 stands for input refused up front, while 1 is a run
    // that failed later.
    EXPECT_EQ(RunProgram("--offscreen --size 540").exitCode, 2);
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program reads it.
    std::ofstream(folder.path / "bad.txt") << "wait 1\ntap here\n";
    const ProgramResult script = RunProgram("--offscreen --script " + (folder.path / "bad.txt").string());
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.output.find("line 2: tap needs two numbers"), std::string::npos) << script.output;
}

TEST_F(ProgramTest, AnOffscreenRunSavesItsLastFrameAtTheAskedSize) {
    const auto shot = folder.path / "splash.png";
    const ProgramResult result = RunProgram("--offscreen --size 360x640 --frames 20 --screenshot " + shot.string() + Quiet());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 360);
    EXPECT_EQ(picture.Height(), 640);
    // A blank or single-colour frame would have the right size too, so the colours are counted as
    // well.
    EXPECT_GT(picture.DistinctColours(), 3u) << "the splash shows its loading screen";
}

TEST_F(ProgramTest, AScriptThatCannotTapItsObjectFailsTheRun) {
    // The script is well formed, so it passes the first reading and fails only when the tap is
    // tried: exit code 1, not 2.
    std::ofstream(folder.path / "missing.txt") << "wait 0.1\ntap-object NoSuchThing\nquit\n";
    const ProgramResult result = RunProgram("--offscreen --script " + (folder.path / "missing.txt").string() + Quiet());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("line 2: no object named \"NoSuchThing\""), std::string::npos) << result.output;
}

TEST_F(ProgramTest, AScriptThatIsAFolderIsRefused) {
    std::filesystem::create_directories(folder.path / "scripts");
    // On Linux a folder can be opened like a file and then yields no text, so it has to be told
    // apart from an empty script.
    const ProgramResult result = RunProgram("--offscreen --script " + (folder.path / "scripts").string() + Quiet());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("is a folder, not a file"), std::string::npos) << result.output;
}

// The console carries warnings and errors; the chatter of every run (scene
// steps, button presses, vibration) only with --verbose.
TEST_F(ProgramTest, TheConsoleShowsOnlyWarningsUnlessVerbose) {
    // Thirty frames let the start-up messages appear before the output is searched.
    const ProgramResult plain = RunProgram("--offscreen --frames 30" + Quiet());
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_EQ(plain.output.find("Social SDK"), std::string::npos) << plain.output;
    EXPECT_EQ(plain.output.find("focus gained date"), std::string::npos) << plain.output;
    const ProgramResult verbose = RunProgram("--offscreen --frames 30 --verbose" + Quiet());
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    // Finding the text here shows that the run does produce it, which gives its absence from the
    // plain run a meaning.
    EXPECT_NE(verbose.output.find("Social SDK"), std::string::npos) << verbose.output;
}

// The game's own advice for missing content is an option it takes.
TEST_F(ProgramTest, TheContentFolderCanBeGivenOnTheCommandLine) {
    const auto empty = folder.path / "no-levels";
    std::filesystem::create_directories(empty);
    // The folder exists but is empty, so the option itself is accepted and the run fails over the
    // missing levels, naming the folder.
    const ProgramResult missing = RunProgram("--offscreen --frames 5 --content-dir " + empty.string() + Quiet());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find(empty.string()), std::string::npos) << missing.output;
    EXPECT_EQ(missing.output.find("unknown option"), std::string::npos) << missing.output;
    // The same option with the real content succeeds, so the failure above came from the folder's
    // contents.
    const ProgramResult shipped =
        RunProgram("--offscreen --frames 5 --content-dir " + TestSupport::SourceContent().string() + Quiet());
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(RunProgram("--help").output.find("--content-dir DIR"), std::string::npos);
}

} // namespace
} // namespace App::Testing
