// A player spending stars in the room, on a save on disk, killed again and
// again, at a write chosen at random among those of the visit (so the kill
// lands between two writes as often as anywhere) and at random moments:
// after every kill the save passes SQLite's integrity check and every star
// is still there, in the balance, paid into an item, or pending. A kill may
// leave a spend's icons unlanded (the item then upgrades at the next tap),
// never a star lost or made.
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/support/MetaSceneRun.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/lib/RoomSpender.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/prefs/PlayerPreferences.h"
#include "room/ItemData.h"
#include "room/ItemStarLedger.h"
#include "room/RoomContent.h"
#include "shell/PrefKeyFormats.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Main::Scripts::PrefKeyFormats::ItemLevel;
using Main::Scripts::PrefKeyFormats::ItemRequiredStar;

constexpr int kStarsGiven = 300;

// The child: opens the game on the save, goes into the room, says so, and
// spends there, thriftily, until it is killed. A positive `killBeforeWrite`
// kills it at that write of its visit; otherwise the parent kills it.
[[noreturn]] void SpendUntilKilled(const fs::path& data, int killBeforeWrite, int inRoomPipe) {
    std::optional<PrefsTest::FaultyDisk> disk;
    if (killBeforeWrite > 0) disk.emplace();
    Engine::Log::SetQuiet(true);
    TestSupport::MetaSceneRun run((data / "no-remote-config.json").string(), data.string());
    if (!run.Open()) _exit(3);
    if (disk) disk->KillBeforeWriteFromNow(killBeforeWrite);
    const char inRoom = 'r';
    if (write(inRoomPipe, &inRoom, 1) != 1) _exit(3);
    Huedeck::Sim::RoomSpender spender(run.World());
    spender.BeginVisit();
    for (;;) {
        run.World().Step(Engine::FixedStep);
        (void)spender.Tick();
    }
}

// Kills the child `lifetime` after it reached the room (a start-up slowed by
// a busy machine or the sanitizers does not eat into the spending), unless
// it kills itself at a write first.
int KillInTheRoomAfter(const fs::path& data, int killBeforeWrite, std::chrono::milliseconds lifetime) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        SpendUntilKilled(data, killBeforeWrite, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char inRoom = 0;
    const bool reached = read(pipeEnds[0], &inRoom, 1) == 1;
    close(pipeEnds[0]);
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    while (reached && waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start >= lifetime) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return reached && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// The save as SQLite sees it, read without the game.
class SavedGame {
public:
    explicit SavedGame(const fs::path& file) {
        if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~SavedGame() { sqlite3_close(db); }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    [[nodiscard]] std::string IntegrityCheck() const {
        std::string result = "(no save)";
        sqlite3_stmt* query = nullptr;
        if (db != nullptr && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
        return result;
    }
    [[nodiscard]] std::optional<int> Integer(const std::string& key) const {
        std::optional<int> value;
        sqlite3_stmt* query = nullptr;
        if (db != nullptr && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
        return value;
    }

private:
    sqlite3* db = nullptr;
};

struct StarCount {
    long long balance = 0;
    long long paid = 0;
    long long pending = 0;
    int itemsUpgraded = 0;

    [[nodiscard]] long long Total() const { return balance + paid + pending; }
};

StarCount CountStars(const SavedGame& save, const std::vector<std::shared_ptr<Main::Scripts::Room::ItemData>>& items) {
    StarCount stars;
    for (const auto& item : items) {
        const int level = save.Integer(ItemLevel(item->id)).value_or(0);
        stars.paid += Main::Scripts::Room::StarsPaidInto(*item, level, save.Integer(ItemRequiredStar(item->id)));
        if (level > 0) ++stars.itemsUpgraded;
    }
    stars.balance = save.Integer("PlayerStar").value_or(0);
    stars.pending = save.Integer("earned_star_count").value_or(0);
    return stars;
}

std::string Describe(const StarCount& stars) {
    return std::to_string(stars.balance) + " in the balance, " + std::to_string(stars.paid) + " paid into items, " +
           std::to_string(stars.pending) + " pending";
}

// The player arrives with stars to spend and nothing bought.
void GiveStars(const fs::path& data) {
    fs::create_directories(data);
    auto store = Engine::OpenPlayerPreferences(data.string());
    store->SetInt("PlayerStar", kStarsGiven);
}

TEST(RoomStarKillTest, AKilledSpendNeverLosesOrMakesAStar) {
    const TestSupport::TempFolder folder;
    const fs::path data = folder.path / "data";
    GiveStars(data);
    const auto items = Main::Scripts::Room::MakeItemData(Main::Scripts::Room::LoadRoomContent(TestSupport::SourceContent() / "room"));
    const auto seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMilliseconds(0, 250);
    std::uniform_int_distribution<int> writeNumber(1, 60);
    // Each round starts the game afresh, which the sanitizers slow tenfold.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int rounds = 15;
#else
    constexpr int rounds = 30;
#endif
    constexpr long long enoughSpent = kStarsGiven / 10;
    long long spent = 0;
    // A busy machine spends less in a child's few milliseconds: rounds go on
    // past the usual count until the children have spent enough to prove
    // anything, up to four times as many.
    for (int round = 0; round < rounds || (spent <= enoughSpent && round < 4 * rounds); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every other round dies at a chosen write, the rest at a chosen moment.
        const bool atAWrite = round % 2 == 0;
        const int signal = atAWrite ? KillInTheRoomAfter(data, writeNumber(random), std::chrono::seconds(30))
                                    : KillInTheRoomAfter(data, 0, std::chrono::milliseconds(lifetimeMilliseconds(random)));
        ASSERT_EQ(signal, SIGKILL) << "the child did not reach the room, or ended some other way";
        const SavedGame save(data / "save.db");
        ASSERT_EQ(save.IntegrityCheck(), "ok");
        const StarCount stars = CountStars(save, items);
        ASSERT_EQ(stars.Total(), kStarsGiven) << Describe(stars);
        spent = stars.paid;
    }
    RecordProperty("starsSpent", static_cast<int>(spent));
    EXPECT_GT(spent, enoughSpent) << "the children must get far enough to spend";
}

// The first payment and the first upgrade lie a few writes into a visit,
// where a kill at a random write seldom lands. So a visit on the same save
// dies at each of its writes in turn, until one lands after an item upgraded.
TEST(RoomStarKillTest, AKillAtAnyWriteUpToTheFirstUpgradeNeitherLosesNorMakesAStar) {
    const TestSupport::TempFolder folder;
    const fs::path seed = folder.path / "seed";
    GiveStars(seed);
    const auto items = Main::Scripts::Room::MakeItemData(Main::Scripts::Room::LoadRoomContent(TestSupport::SourceContent() / "room"));
    const fs::path data = folder.path / "data";
    bool upgraded = false;
    int write = 0;
    while (!upgraded && write < 100) {
        ++write;
        SCOPED_TRACE("killed before write " + std::to_string(write) + " of the visit");
        fs::remove_all(data);
        fs::copy(seed, data, fs::copy_options::recursive);
        ASSERT_EQ(KillInTheRoomAfter(data, write, std::chrono::seconds(30)), SIGKILL)
            << "the child did not reach the room, or ended some other way";
        const SavedGame save(data / "save.db");
        ASSERT_EQ(save.IntegrityCheck(), "ok");
        const StarCount stars = CountStars(save, items);
        ASSERT_EQ(stars.Total(), kStarsGiven) << Describe(stars);
        upgraded = stars.itemsUpgraded > 0;
    }
    RecordProperty("writesSwept", write);
    EXPECT_TRUE(upgraded) << "no kill landed after the first upgrade";
}

} // namespace
