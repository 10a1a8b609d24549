// The simulator and the level tool as a new user meets them: what they say
// by default and with --verbose, the warnings the game gives, the clock a
// simulated save is written with, and the messages for options that are wrong.

#include "tests/support/RunCommand.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using TestSupport::CommandResult;
using TestSupport::Quoted;
using TestSupport::RunProgram;

// The program paths are macros that must be defined when this file is compiled.
CommandResult Sim(const std::string& arguments) { return RunProgram(HUEDECK_SIM_PROGRAM, arguments); }
CommandResult Levels(const std::string& arguments) { return RunProgram(HUEDECK_LEVELS_PROGRAM, arguments); }

// Runs one statement on a save, as the sqlite3 shell would; the first cell of the first row.
std::string Query(const fs::path& save, const std::string& sql) {
    // A failed open, a bad statement, no row and a NULL cell all give an empty string, so callers
    // cannot tell them apart.
    sqlite3* database = nullptr;
    std::string cell;
    if (sqlite3_open(save.c_str(), &database) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // One step also runs an UPDATE to its end: it reports done rather than a row, so the
        // change is made and the cell stays empty.
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The text belongs to the statement and dies with it, so it is copied before the
            // statement is finalized.
            cell = text != nullptr ? text : "";
        }
        // Also reached when preparing failed; finalizing a null statement does nothing.
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening fails, so the close is not tied to success.
    // It also releases the save before the simulator opens it again.
    sqlite3_close(database);
    return cell;
}

// Local calendar seconds of "YYYY-MM-DD HH:MM:SS", as if it were UTC.
long long CalendarSeconds(const std::string& text) {
    std::tm parts{};
    // Text that is not a date gives -1, far from any time the tests expect, so their range checks
    // fail.
    if (strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &parts) == nullptr) return -1;
    return static_cast<long long>(timegm(&parts));
}

// The local wall clock on the same scale as CalendarSeconds. The raw time value would differ from
// a saved local time by the zone's offset.
long long LocalCalendarNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<long long>(timegm(&local));
}

// Gives each test a temporary folder of its own, so saves and config files do not carry over from
// one test to another.
class CommandLineTest : public ::testing::Test {
protected:
    [[nodiscard]] std::string Quiet() const {
        // No test creates this file, so the simulator finds no remote config there, and its output
        // does not depend on one.
        return "--remote-config " + Quoted((folder.path / "none.json").string());
    }
    // Must stay above the data path, whose initializer reads it: members are initialized in the
    // order they are declared.
    TestSupport::TempFolder folder;
    fs::path data = folder.path / "data";
};

TEST_F(CommandLineTest, TheSimulatorPrintsWarningsByDefaultAndTheRestOnlyWhenVerbose) {
    const CommandResult plain = Sim("--levels 1 " + Quiet());
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_THAT(plain.output, Not(HasSubstr("focus gained date")));
    EXPECT_THAT(plain.output, Not(HasSubstr("Social SDK")));
    EXPECT_THAT(plain.output, Not(HasSubstr("Vibration pulse")));

    const CommandResult verbose = Sim("--levels 1 --verbose " + Quiet());
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    // Proves that the program does print this text when asked. Otherwise its absence above would
    // also pass if the wording had changed.
    EXPECT_THAT(verbose.output, HasSubstr("focus gained date"));

    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before the simulator reads it.
    std::ofstream(folder.path / "broken.json") << "{not json";
    const CommandResult broken = Sim("--levels 1 --remote-config " + Quoted((folder.path / "broken.json").string()));
    // A broken config is only worth a warning: the run still succeeds, and the warning shows
    // without the verbose option.
    EXPECT_EQ(broken.exitCode, 0) << broken.output;
    EXPECT_THAT(broken.output, HasSubstr("warning: The remote config file"));
}

TEST_F(CommandLineTest, TheSimulatorSaysWhatTheGameSaysAboutItsDataFolder) {
    // A plain file at the folder's path makes creating the folder fail.
    std::ofstream(folder.path / "occupied") << "a file where the data folder should be";
    const CommandResult run = Sim("--levels 1 --data-dir " + Quoted((folder.path / "occupied").string()) + " " + Quiet());
    // The game plays on without its data folder, so the error is printed but the exit code stays
    // 0.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("error: Cannot create the data folder"));

    // The folder must exist first, or the stream below could not create the save file in it.
    fs::create_directories(data);
    std::ofstream(data / "save.db") << "not a database";
    const CommandResult moved = Sim("--levels 1 --data-dir " + Quoted(data.string()) + " " + Quiet());
    EXPECT_EQ(moved.exitCode, 0) << moved.output;
    EXPECT_THAT(moved.output, HasSubstr("warning: The save file"));
    EXPECT_THAT(moved.output, HasSubstr("it was moved to"));
}

TEST_F(CommandLineTest, ASavedLevelOfTheWrongKindIsWarnedAboutAndKept) {
    // This run creates the save and its CurrentLevel row, which the UPDATE below needs in order to
    // change anything.
    ASSERT_EQ(Sim("--levels 1 --data-dir " + Quoted(data.string()) + " " + Quiet()).exitCode, 0);
    const fs::path save = data / "save.db";
    // Kind and value change together, so the row is a well-formed string where the game expects
    // another kind.
    Query(save, "UPDATE prefs SET kind = 'string', value = 'level seven' WHERE key = 'CurrentLevel'");
    const CommandResult run = Sim("--levels 1 --data-dir " + Quoted(data.string()) + " " + Quiet());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("The saved \"CurrentLevel\" holds"));
    // The odd value is not thrown away: it must be found unchanged in the table for unreadable
    // entries.
    EXPECT_EQ(Query(save, "SELECT value FROM prefs_unreadable WHERE key = 'CurrentLevel'"), "level seven");
}

// A save the simulator advanced must not look, to the game, as if it had
// been closed for years: its clock goes on from the save's own time.
TEST_F(CommandLineTest, TheSimulatedClockStartsAtTheSavesTimeElseNow) {
    const fs::path save = data / "save.db";
    ASSERT_EQ(Sim("--levels 1 --data-dir " + Quoted(data.string()) + " " + Quiet()).exitCode, 0);
    const long long fresh = CalendarSeconds(Query(save, "SELECT value FROM prefs WHERE key = 'LastFocusTime'"));
    // The hour leaves room for the time the simulated level takes and for the run itself.
    EXPECT_LT(std::llabs(fresh - LocalCalendarNow()), 3600) << "a fresh save starts at the real now";

    // A time well away from the real now. A clock that started from now instead would miss the
    // one-hour window checked below.
    Query(save, "UPDATE prefs SET value = '2031-05-06 07:08:09' WHERE key = 'LastFocusTime'");
    ASSERT_EQ(Sim("--levels 2 --data-dir " + Quoted(data.string()) + " " + Quiet()).exitCode, 0);
    const long long later = CalendarSeconds(Query(save, "SELECT value FROM prefs WHERE key = 'LastFocusTime'"));
    const long long stored = CalendarSeconds("2031-05-06 07:08:09");
    // The lower bound catches a clock that jumps back, the upper one a clock that runs ahead.
    EXPECT_GE(later, stored);
    EXPECT_LT(later - stored, 3600) << "two levels take minutes, not years";
}

TEST_F(CommandLineTest, WrongOptionsAreNamedForWhatIsWrongWithThem) {
    // The number is larger than a 32-bit int can hold; it must be refused and quoted as typed, not
    // wrapped or cut to fit.
    const CommandResult huge = Sim("--levels 99999999999");
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_THAT(huge.output, HasSubstr("--levels takes a whole number from 1 to 2147483647, not 99999999999"));
    EXPECT_THAT(Sim("--levels").output, HasSubstr("--levels needs a value"));

    // The option is known but stands last with no value after it. The message must say so, and
    // must not call the option unknown.
    const CommandResult seed = Levels("generate --seed");
    EXPECT_EQ(seed.exitCode, 2);
    EXPECT_THAT(seed.output, HasSubstr("--seed needs a value"));
    EXPECT_THAT(seed.output, Not(HasSubstr("does not understand")));
    // The options before the last one are complete, so the only thing left to report is the
    // missing value at the end.
    EXPECT_THAT(Levels("generate --seed 3 --difficulty").output, HasSubstr("--difficulty needs a value"));
    EXPECT_THAT(Levels("generate --seed 3 --difficulty 2 --out").output, HasSubstr("--out needs a value"));
}

} // namespace
