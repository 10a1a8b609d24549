// Several writes that land together or not at all, in both stores, and
// across a kill or a full disk in the one on disk.

#include "engine/core/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

using PrefsTest::FaultyDisk;
using PrefsTest::RawDatabase;
using PrefsTest::TempDirectory;

// The two stores behind one interface; `Saved` reads what a fresh start would.
class MemoryStoreCase {
public:
    PreferenceStore& Store() { return store; }
    // Reads the live store, so writes of a transaction still open show up here. Checks on the
    // state before a commit are therefore limited to the SQLite case. A missing key gives -1.
    [[nodiscard]] std::int32_t Saved(const std::string& key) const { return store.GetInt(key, -1); }

private:
    MemoryPreferenceStore store;
};

class SqliteStoreCase {
public:
    SqliteStoreCase() : store(SqlitePreferenceStore::Open(folder / "save.db")) {}
    PreferenceStore& Store() { return *store; }
    // Looks through a second connection, which sees committed rows and not what the store's own
    // connection still holds open. The key is pasted into the SQL as it is, so it must contain no
    // quote. No row gives -1, as in the memory case.
    [[nodiscard]] std::int32_t Saved(const std::string& key) const {
        RawDatabase tool(folder / "save.db");
        const auto rows = tool.Rows("SELECT value FROM prefs WHERE key = '" + key + "'");
        return rows.empty() ? -1 : std::stoi(rows.front().front());
    }

private:
    // Declared before the store: the folder must exist when the constructor opens the save in it,
    // and members are destroyed in reverse, so the store closes before its folder is removed.
    TempDirectory folder;
    std::unique_ptr<SqlitePreferenceStore> store;
};

// Each test body is compiled once per store case. The base class depends on the type parameter, so
// the bodies must reach its members through this->.
template <class Case>
class PreferenceTransactionTest : public ::testing::Test {
protected:
    // Both writes happen outside a transaction, so every typed test starts from saved values of 10
    // and 3.
    PreferenceTransactionTest() {
        Store().SetInt("PlayerStar", 10);
        Store().SetInt("earned_star_count", 3);
    }
    PreferenceStore& Store() { return stores.Store(); }

    // One star from the pending reward to the balance, as the success panel moves it.
    void MoveOneStar() {
        // Reads back through the store, so a move inside a transaction builds on earlier moves
        // that are not committed yet.
        Store().SetInt("PlayerStar", Store().GetInt("PlayerStar", 0) + 1);
        Store().SetInt("earned_star_count", Store().GetInt("earned_star_count", 0) - 1);
    }

    Case stores;
};

using StoreCases = ::testing::Types<MemoryStoreCase, SqliteStoreCase>;
TYPED_TEST_SUITE(PreferenceTransactionTest, StoreCases);

TYPED_TEST(PreferenceTransactionTest, WritesAreSeenInsideAndLandTogetherOnCommit) {
    PreferenceTransaction transaction(this->Store());
    this->MoveOneStar();
    this->Store().SetString("Note", "moved");
    EXPECT_EQ(this->Store().GetInt("PlayerStar", 0), 11);
    EXPECT_EQ(this->Store().GetInt("earned_star_count", 0), 2);
    EXPECT_TRUE(this->Store().HasKey("Note"));
    if constexpr (std::is_same_v<TypeParam, SqliteStoreCase>) {
        EXPECT_EQ(this->stores.Saved("PlayerStar"), 10) << "nothing reaches the file before the commit";
    }
    transaction.Commit();
    EXPECT_EQ(this->stores.Saved("PlayerStar"), 11);
    EXPECT_EQ(this->stores.Saved("earned_star_count"), 2);
    transaction.Commit(); // a second commit changes nothing
    EXPECT_EQ(this->stores.Saved("PlayerStar"), 11);
}

TYPED_TEST(PreferenceTransactionTest, ATransactionEndedWithoutCommitLeavesNoTrace) {
    {
        // The closing brace destroys the transaction with no Commit, which must undo the changed
        // keys and the newly added one alike.
        PreferenceTransaction transaction(this->Store());
        this->MoveOneStar();
        this->Store().SetInt("New", 1);
    }
    EXPECT_EQ(this->Store().GetInt("PlayerStar", 0), 10);
    EXPECT_EQ(this->Store().GetInt("earned_star_count", 0), 3);
    EXPECT_FALSE(this->Store().HasKey("New"));

    // An exception on the way out is the same as no commit.
    try {
        // Unwinding destroys the transaction before the handler runs, so the checks after the
        // catch already see the values put back.
        PreferenceTransaction transaction(this->Store());
        this->MoveOneStar();
        throw std::runtime_error("the animation's owner was destroyed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(this->Store().GetInt("PlayerStar", 0), 10);
    EXPECT_EQ(this->stores.Saved("PlayerStar"), 10);
}

// PlayerStar goes from 10 to 11 in the outer transaction, 12 in the kept one and 13 in the dropped
// one, then falls back to 12. The pending count runs 3, 2, 1, 0 and back to 1.
TYPED_TEST(PreferenceTransactionTest, NestedTransactionsJoinTheOuterOne) {
    PreferenceTransaction outer(this->Store());
    this->MoveOneStar();
    {
        PreferenceTransaction kept(this->Store());
        this->MoveOneStar();
        kept.Commit();
    }
    {
        PreferenceTransaction dropped(this->Store());
        this->MoveOneStar();
        EXPECT_EQ(this->Store().GetInt("PlayerStar", 0), 13);
    }
    EXPECT_EQ(this->Store().GetInt("PlayerStar", 0), 12) << "only the inner one that did not commit is undone";
    if constexpr (std::is_same_v<TypeParam, SqliteStoreCase>) {
        EXPECT_EQ(this->stores.Saved("PlayerStar"), 10) << "an inner commit waits for the outer one";
    }
    outer.Commit();
    EXPECT_EQ(this->stores.Saved("PlayerStar"), 12);
    EXPECT_EQ(this->stores.Saved("earned_star_count"), 1);
}

// The stars are the sum the transactions keep: balance + pending is the
// same after every kill, whenever it struck.
TEST(PreferenceTransactionKillTest, AKillNeverLandsHalfATransaction) {
    const TempDirectory folder;
    const auto file = folder / "save.db";
    {
        // This store closes before the first fork, because an open SQLite connection must not be
        // carried into a child process.
        const auto store = SqlitePreferenceStore::Open(file);
        store->SetInt("PlayerStar", 0);
        store->SetInt("earned_star_count", 1000000);
    }
    const auto seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMicroseconds(300, 6000);
    int moved = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            const auto store = SqlitePreferenceStore::Open(file);
            // _exit skips destructors, so the child's copy of the folder object does not delete
            // the save under the parent. The parent notices such an exit because WIFSIGNALED is
            // then false.
            if (!store) _exit(2);
            // The loop has no way out of its own: the child stays here until the signal and does
            // not run on into the parent's checks.
            for (;;) {
                PreferenceTransaction transaction(*store);
                store->SetInt("PlayerStar", store->GetInt("PlayerStar", 0) + 1);
                store->SetInt("earned_star_count", store->GetInt("earned_star_count", 0) - 1);
                transaction.Commit();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifetimeMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure it is gone, and its file locks with it, before the save
        // is examined.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        RawDatabase tool(file);
        ASSERT_EQ(tool.Single("PRAGMA integrity_check"), "ok");
        const int stars = std::stoi(tool.Single("SELECT value FROM prefs WHERE key = 'PlayerStar'"));
        const int pending = std::stoi(tool.Single("SELECT value FROM prefs WHERE key = 'earned_star_count'"));
        // After 37 moves the sum is 37 + 999963. Had one of the two writes landed alone, it would
        // be off by one: 1000001 or 999999.
        ASSERT_EQ(stars + pending, 1000000) << "round " << round << ": " << stars << " + " << pending;
        // The file is kept between rounds, so the last balance is the total of all moves. A total
        // above 150 means more than one move per round on average.
        moved = stars;
    }
    EXPECT_GT(moved, 150) << "most children must have got past opening the save";
}

TEST(PreferenceTransactionDiskTest, ATransactionRefusedByAFullDiskLandsWholeWhenSpaceReturns) {
    const TempDirectory folder;
    const auto file = folder / "save.db";
    // Set up before the store opens and destroyed after it closes, so it covers the store's whole
    // life.
    FaultyDisk disk;
    const auto store = SqlitePreferenceStore::Open(file);
    store->SetInt("PlayerMoney", 500);
    store->SetInt("CurrentEnergy", 40);
    const LogCapture log;

    disk.SetFull(true);
    {
        PreferenceTransaction purchase(*store);
        store->SetInt("PlayerMoney", 100);
        store->SetInt("CurrentEnergy", 65);
        // The commit is expected to return normally although the disk is full: the store goes on
        // answering with the new values while the file keeps the old 500.
        purchase.Commit();
    }
    EXPECT_EQ(store->GetInt("PlayerMoney", 0), 100);
    EXPECT_EQ(store->GetInt("CurrentEnergy", 0), 65);
    EXPECT_EQ(RawDatabase(file).Single("SELECT value FROM prefs WHERE key = 'PlayerMoney'"), "500");

    disk.SetFull(false);
    // An unrelated write is the one call made on the store after space returns, so it has to carry
    // the refused purchase to the file with it.
    store->SetString("LastFocusTime", "2025-03-01 10:00:10");
    RawDatabase tool(file);
    EXPECT_EQ(tool.Single("SELECT value FROM prefs WHERE key = 'PlayerMoney'"), "100");
    EXPECT_EQ(tool.Single("SELECT value FROM prefs WHERE key = 'CurrentEnergy'"), "65");
}

} // namespace
} // namespace Engine
