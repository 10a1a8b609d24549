/*
 * Puts something unusable at the save's path, opens the store and checks what becomes of the old
 * data. Where the folder can be written, the old save must be moved aside with its contents kept,
 * one warning logged and a fresh save opened in its place; a shared helper checks that whole
 * outcome and returns the path of the copy. Where no save can be created or moved, Open gives null
 * and OpenPreferenceStore must still hand back a working store, after logging an error. Each test
 * has its own folder, and the helper expects exactly one moved-aside copy in it, so a test that
 * calls it repeatedly has to clear up in between.
 */
#include "engine/prefs/PlayerPreferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace Engine {
namespace {

using PrefsTest::MovedAsideSaves;
using PrefsTest::RawDatabase;
using PrefsTest::ReadFile;
using PrefsTest::TempDirectory;
using PrefsTest::WriteFile;

class SaveRecoveryTest : public ::testing::Test {
protected:
    // Opens the save expecting it to be replaced: the single moved-aside
    // copy, checked against the warning and the fresh empty save.
    std::filesystem::path OpenExpectingQuarantine() {
        // Capturing starts before the open, since the warning is logged while the store opens.
        const LogCapture log;
        const auto store = SqlitePreferenceStore::Open(file);
        EXPECT_NE(store, nullptr);
        const auto moved = MovedAsideSaves(folder.Path());
        EXPECT_EQ(moved.size(), 1U);
        // The ASSERT macros return void and cannot be used in a function with a result, so an
        // empty path tells the caller that there is no copy to look at.
        if (!store || moved.empty()) return {};
        EXPECT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(file.string() + " could not be used", LogLevel::Warning));
        EXPECT_TRUE(log.Contains("moved to " + moved.front().string(), LogLevel::Warning));
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
        // The 1 read above is just the default passed in; the missing key proves that nothing of
        // the old save was carried over.
        EXPECT_FALSE(store->HasKey("CurrentLevel"));
        store->SetInt("CurrentLevel", 3);
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 3);
        return moved.front();
    }

    // The connection closes on return, so the store later opens a finished file that nobody else
    // holds.
    void WriteSaveWithTable(const std::string& createSql) {
        RawDatabase tool(file);
        tool.Execute(createSql);
    }

    // Must stay above the file path, whose initializer uses it.
    TempDirectory folder;
    std::filesystem::path file = folder / "save.db";
};

TEST_F(SaveRecoveryTest, AFileThatIsNotADatabaseIsKeptAsideUnchanged) {
    const std::string garbage = "this is not a database, only text that got here somehow\n";
    WriteFile(file, garbage);
    const auto moved = OpenExpectingQuarantine();
    EXPECT_EQ(ReadFile(moved), garbage);
}

TEST_F(SaveRecoveryTest, TablesThatCannotHoldTheSaveAreKeptAside) {
    // Each entry is a valid database whose prefs cannot take the store's writes: wrong columns, no
    // unique key, a view, an extra required column, or a trigger that aborts inserts. The last
    // entry is two literals joined into one string.
    const std::string cases[] = {
        "CREATE TABLE prefs(name TEXT, amount INTEGER)",
        "CREATE TABLE prefs(key TEXT, kind TEXT, value)", // no unique key to update in place
        "CREATE VIEW prefs AS SELECT 'a' AS key, 'int' AS kind, 1 AS value",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, owner TEXT NOT NULL)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'locked'); END",
    };
    for (const auto& createSql : cases) {
        SCOPED_TRACE(createSql);
        WriteSaveWithTable(createSql);
        const auto moved = OpenExpectingQuarantine();
        ASSERT_FALSE(moved.empty());
        // Finding prefs in the copy shows that the odd database itself was moved. The schema query
        // matches the view as well as the tables.
        EXPECT_FALSE(RawDatabase(moved).Rows("SELECT name FROM sqlite_schema WHERE name = 'prefs'").empty());
        std::filesystem::remove(moved);
        // The fresh save and its companions must go too, or the next CREATE would meet an existing
        // prefs. Removing a file that is not there is no error.
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
    }
}

TEST_F(SaveRecoveryTest, ASaveThatFailsTheIntegrityCheckIsKeptAside) {
    {
        // The inner scope closes the store, so the rows are merged into the main file before its
        // bytes are read. 400 values of 200 characters give at least 80000 bytes to damage.
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int item = 0; item < 400; ++item) {
            store->SetString("Item_" + std::to_string(item) + "_Level_", std::string(200, 'a'));
        }
    }
    // Scribble over the middle of the file, past the header, as a failing
    // flash sector would.
    std::string bytes = ReadFile(file);
    // The scribble ends at 4096 * 4 = 16384, the same as 8192 * 2, so this check keeps the fill
    // inside the buffer. It starts at byte 4196, leaving the start of the file intact so that it
    // still looks like a database.
    ASSERT_GT(bytes.size(), 8192U * 2);
    std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 4096 * 4, '\x5a');
    WriteFile(file, bytes);

    const auto moved = OpenExpectingQuarantine();
    // Compared inside EXPECT_TRUE so that a failure does not print tens of thousands of bytes.
    EXPECT_TRUE(ReadFile(moved) == bytes) << "the moved-aside copy differs from the damaged save";
}

TEST_F(SaveRecoveryTest, CompanionFilesTravelWithTheSave) {
    WriteFile(file, "not a database");
    WriteFile(file.string() + "-wal", "old wal");
    WriteFile(file.string() + "-shm", "old shm");
    const auto moved = OpenExpectingQuarantine();
    EXPECT_EQ(ReadFile(moved.string() + "-wal"), "old wal");
    // The shared-memory index is rebuilt by any reader; only its place matters.
    EXPECT_TRUE(std::filesystem::exists(moved.string() + "-shm"));
}

TEST_F(SaveRecoveryTest, EveryMovedAsideSaveIsKept) {
    WriteFile(file, "first broken save");
    const auto first = OpenExpectingQuarantine();
    WriteFile(file, "second broken save");
    // Companions of the fresh save from the first recovery must not be paired with the second
    // broken file.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    const LogCapture log;
    // The helper insists on a single copy, and here there are two by now, so the store is opened
    // directly.
    ASSERT_NE(SqlitePreferenceStore::Open(file), nullptr);
    const auto moved = MovedAsideSaves(folder.Path());
    ASSERT_EQ(moved.size(), 2U);
    EXPECT_EQ(ReadFile(first), "first broken save");
    // Directory iteration has no fixed order, so the second copy is found as the one that is not
    // the first.
    const auto second = moved[0] == first ? moved[1] : moved[0];
    EXPECT_EQ(ReadFile(second), "second broken save");
}

TEST_F(SaveRecoveryTest, ASaveThatCannotBeReadAtAllIsKeptAside) {
    // A directory at the save's path cannot be opened as a database, yet it can be renamed, and
    // its contents go with it.
    std::filesystem::create_directory(file);
    WriteFile(file / "inside", "kept");
    const auto moved = OpenExpectingQuarantine();
    EXPECT_EQ(ReadFile(moved / "inside"), "kept");
}

TEST_F(SaveRecoveryTest, AFolderThatCannotHoldASaveFallsBackToMemory) {
    // A regular file where the folder should be stops root too.
    WriteFile(folder / "occupied", "");
    const auto unreachable = folder / "occupied" / "save.db";
    const LogCapture log;
    // Open reports the failure as null; OpenPreferenceStore below turns the same failure into a
    // usable store and a logged error.
    EXPECT_EQ(SqlitePreferenceStore::Open(unreachable), nullptr);
    const auto store = OpenPreferenceStore(unreachable);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains("Cannot open the save file " + unreachable.string(), LogLevel::Error));
    EXPECT_FALSE(log.Contains("moved to"));
    store->SetInt("CurrentLevel", 4);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 4);
    EXPECT_EQ(ReadFile(folder / "occupied"), "");
}

TEST_F(SaveRecoveryTest, AReadOnlyFolderFallsBackToMemory) {
    if (TestSupport::RanAsOrdinaryUser()) return;
    // Without write permission on the folder no new save can be created in it. TempDirectory gives
    // the permission back before removal.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const LogCapture log;
    const auto store = OpenPreferenceStore(file);
    EXPECT_TRUE(log.Contains("Cannot open the save file " + file.string(), LogLevel::Error));
    store->SetInt("CurrentLevel", 4);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 4);
}

TEST_F(SaveRecoveryTest, ABrokenSaveInAReadOnlyFolderIsLeftUntouched) {
    if (TestSupport::RanAsOrdinaryUser()) return;
    WriteFile(file, "broken");
    // Renaming needs write permission on the folder, so the broken file cannot be moved aside and
    // must stay in place with its bytes unchanged.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const LogCapture log;
    const auto store = OpenPreferenceStore(file);
    EXPECT_TRUE(log.Contains("Cannot open the save file " + file.string(), LogLevel::Error));
    EXPECT_EQ(ReadFile(file), "broken");
    EXPECT_TRUE(MovedAsideSaves(folder.Path()).empty());
}

} // namespace
} // namespace Engine
