// A save that can be read but not written, through the real store and real
// file modes (run as an ordinary user, since modes do not bind root): the
// player's progress is read and played from, the game says once that it
// cannot be saved, and the file stays exactly as it was.

#include "engine/prefs/PlayerPreferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using PrefsTest::MovedAsideSaves;
using PrefsTest::RawDatabase;
using PrefsTest::ReadFile;
using PrefsTest::TempDirectory;
using TestSupport::RanAsOrdinaryUser;

constexpr auto readOnlyFile = fs::perms::owner_read;
constexpr auto readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

class ReadOnlySaveTest : public ::testing::Test {
protected:
    void WritePlayerAtLevel9() const {
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("CurrentLevel", 9);
        store->SetInt("PlayerStar", 21);
    }

    // Opens the save expecting it to be read in place: level 9, one warning
    // naming the file, nothing moved aside, and later writes kept in memory
    // without another word.
    void ExpectPlayedFromAndUnchanged() const {
        const std::string before = ReadFile(file);
        const LogCapture log;
        auto store = OpenPreferenceStore(file);
        EXPECT_TRUE(MovedAsideSaves(folder.Path()).empty());
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 9);
        EXPECT_EQ(store->GetInt("PlayerStar", 0), 21);
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(file.string() + " can be read but not written", LogLevel::Warning));
        EXPECT_TRUE(log.Contains("progress made now is not saved"));

        store->SetInt("CurrentLevel", 10);
        store->SetInt("PlayerStar", 24);
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 10) << "reads return what the game wrote";
        EXPECT_EQ(store->GetInt("PlayerStar", 0), 24);
        EXPECT_EQ(log.Entries().size(), 1U) << "said once, not at every write";
        store.reset();
        EXPECT_EQ(log.Entries().size(), 1U) << "nor again at the end";
        EXPECT_EQ(ReadFile(file), before);
    }

    TempDirectory folder;
    fs::path file = folder / "save.db";
};

TEST_F(ReadOnlySaveTest, AReadOnlySaveIsPlayedFromAndLeftAsItWas) {
    if (RanAsOrdinaryUser()) return;
    WritePlayerAtLevel9();
    fs::permissions(file, readOnlyFile);
    ExpectPlayedFromAndUnchanged();
    // No read-only index files are left beside it to refuse writes later.
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));

    // Once the save may be written again, progress is saved again.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    {
        const LogCapture log;
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("CurrentLevel", 11);
        EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_EQ(RawDatabase(file).Single("SELECT value FROM prefs WHERE key = 'CurrentLevel'"), "11");
}

TEST_F(ReadOnlySaveTest, ASaveInAReadOnlyFolderIsPlayedFrom) {
    if (RanAsOrdinaryUser()) return;
    WritePlayerAtLevel9();
    ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "a clean close merges the log";
    fs::permissions(folder.Path(), readOnlyFolder);
    ExpectPlayedFromAndUnchanged();
}

// A game killed in play leaves its last commits in the -wal file; a
// read-only folder must not hide them (the existing -wal and -shm files may
// even still be written, so the store may well go on saving).
TEST_F(ReadOnlySaveTest, AKilledGamesLastProgressIsReadFromAReadOnlyFolder) {
    if (RanAsOrdinaryUser()) return;
    WritePlayerAtLevel9();
    const pid_t child = fork();
    if (child == 0) {
        const auto store = SqlitePreferenceStore::Open(file);
        store->SetInt("CurrentLevel", 12);
        _exit(store->GetInt("CurrentLevel", 1) == 12 ? 0 : 1); // no destructors, as after a kill
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0U);
    fs::permissions(folder.Path(), readOnlyFolder);

    const LogCapture log;
    const auto store = OpenPreferenceStore(file);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 12);
    EXPECT_EQ(store->GetInt("PlayerStar", 0), 21);
    EXPECT_TRUE(MovedAsideSaves(folder.Path()).empty());
    EXPECT_FALSE(log.Contains("Cannot open"));
}

TEST_F(ReadOnlySaveTest, ASaveThatMayNotBeReadIsLeftAloneNotMovedAside) {
    if (RanAsOrdinaryUser()) return;
    WritePlayerAtLevel9();
    fs::permissions(file, fs::perms::none);
    const LogCapture log;
    const auto store = OpenPreferenceStore(file);
    EXPECT_TRUE(MovedAsideSaves(folder.Path()).empty()) << "a permission is no proof that the save is damaged";
    EXPECT_TRUE(log.Contains("Cannot open the save file " + file.string(), LogLevel::Error));
    store->SetInt("CurrentLevel", 4);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 4);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(RawDatabase(file).Single("SELECT value FROM prefs WHERE key = 'CurrentLevel'"), "9");
}

} // namespace
} // namespace Engine
