// A disk that fills up, at start-up or during play, through the real store:
// the save is never blamed for it, reads go on returning what the game
// wrote, the player is told once, and everything lands when space returns.

#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using PrefsTest::FaultyDisk;
using PrefsTest::MovedAsideSaves;
using PrefsTest::RawDatabase;
using PrefsTest::TempDirectory;

class FullDiskTest : public ::testing::Test {
protected:
    // A save of a player at level 20 with 57 stars, closed cleanly, so its
    // log is merged and its index files are gone, as after a normal quit.
    void WritePlayerAtLevel20() const {
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("CurrentLevel", 20);
        store->SetInt("PlayerStar", 57);
        store->SetString("LastFocusTime", "2025-03-01 10:00:00");
    }

    [[nodiscard]] std::string Stored(const std::string& key) const {
        RawDatabase tool(file);
        const auto rows = tool.Rows("SELECT value FROM prefs WHERE key = '" + key + "'");
        return rows.empty() ? "(absent)" : rows.front().front();
    }

    TempDirectory folder;
    std::filesystem::path file = folder / "save.db";
};

TEST_F(FullDiskTest, AtStartUpTheSaveIsReadAndKeptNotMovedAside) {
    WritePlayerAtLevel20();
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-shm"));
    {
        FaultyDisk disk;
        disk.SetFull(true);
        const LogCapture log;
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr) << "a save that cannot be written can still be read";
        EXPECT_TRUE(MovedAsideSaves(folder.Path()).empty()) << "a full disk is no proof against the save";
        EXPECT_FALSE(log.Contains("could not be used"));
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 20);
        EXPECT_EQ(store->GetInt("PlayerStar", 0), 57);
        EXPECT_EQ(log.Count("not saved"), 1) << "the player is told once";

        // Play goes on from memory while the disk stays full.
        store->SetInt("CurrentLevel", 21);
        store->SetInt("PlayerStar", 60);
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 21);
        EXPECT_EQ(log.Entries().size(), 1U) << "no line per write";
        EXPECT_GT(disk.RefusedWrites(), 0);

        // Space returns: the next write saves all of them.
        disk.SetFull(false);
        store->SetInt("PlayerStar", 63);
        EXPECT_TRUE(log.Contains("saved again", LogLevel::Warning));
    }
    EXPECT_EQ(Stored("CurrentLevel"), "21");
    EXPECT_EQ(Stored("PlayerStar"), "63");
    EXPECT_EQ(RawDatabase(file).Single("PRAGMA integrity_check"), "ok");
}

TEST_F(FullDiskTest, AfterAStartOnAFullDiskTheNextLaunchHasTheWholeSave) {
    WritePlayerAtLevel20();
    {
        FaultyDisk disk;
        disk.SetFull(true);
        const LogCapture log;
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
    }
    const LogCapture log;
    const auto store = SqlitePreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 20);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FullDiskTest, DuringPlayReadsReturnTheLastWritesAndEverythingLandsWhenSpaceReturns) {
    FaultyDisk disk;
    const auto store = SqlitePreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("CurrentLevel", 20);
    store->SetInt("PlayerStar", 57);

    const LogCapture log;
    disk.SetFull(true);
    // Twenty-one wins of level 20 and on, three stars each.
    for (int won = 0; won < 21; ++won) {
        store->SetInt("PlayerStar", store->GetInt("PlayerStar", 0) + 3);
        store->SetInt("CurrentLevel", store->GetInt("CurrentLevel", 1) + 1);
    }
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 41) << "every win counts, not the same level again";
    EXPECT_EQ(store->GetInt("PlayerStar", 0), 57 + 63);
    store->SetString("LastFocusTime", "2025-03-01 10:00:05");
    EXPECT_EQ(store->GetString("LastFocusTime", ""), "2025-03-01 10:00:05") << "a text reads as written too";
    EXPECT_EQ(Stored("CurrentLevel"), "20") << "nothing reached the full disk";
    EXPECT_EQ(log.Count("Progress is not being saved"), 1) << "told once, not per write";

    disk.SetFull(false);
    store->SetString("LastFocusTime", "2025-03-01 10:00:10");
    EXPECT_EQ(log.Count("saved again"), 1);
    EXPECT_EQ(Stored("CurrentLevel"), "41");
    EXPECT_EQ(Stored("PlayerStar"), "120");
    EXPECT_EQ(Stored("LastFocusTime"), "2025-03-01 10:00:10");
}

TEST_F(FullDiskTest, WritesLeftUnsavedAreTriedOnceMoreWhenTheStoreCloses) {
    FaultyDisk disk;
    const LogCapture log;
    {
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        disk.SetFull(true);
        store->SetInt("CurrentLevel", 5);
        disk.SetFull(false);
    }
    EXPECT_EQ(Stored("CurrentLevel"), "5");
    EXPECT_EQ(log.Count("saved again"), 1);
}

// Another program holding the save locked (a sync tool, a second copy of
// the game) is no proof against it either: the save is left where it is
// and reads as it was once the lock is gone.
TEST_F(FullDiskTest, ASaveLockedElsewhereAtStartUpIsNotMovedAside) {
    WritePlayerAtLevel20();
    {
        RawDatabase holder(file);
        holder.Execute("PRAGMA locking_mode = EXCLUSIVE");
        holder.Execute("BEGIN EXCLUSIVE");
        const LogCapture log;
        const auto store = SqlitePreferenceStore::Open(file);
        EXPECT_TRUE(MovedAsideSaves(folder.Path()).empty()) << "a lock held elsewhere is no proof against the save";
        EXPECT_FALSE(log.Contains("could not be used"));
        holder.Execute("COMMIT");
    }
    const auto store = SqlitePreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 20);
    EXPECT_EQ(store->GetInt("PlayerStar", 0), 57);
}

} // namespace
} // namespace Engine
