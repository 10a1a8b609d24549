// A player spending stars in the room, on a save on disk, killed again and
// again at random moments: after every kill the save passes SQLite's
// integrity check and every star is still there, in the balance, paid into
// an item, or pending. A kill may leave a spend's icons unlanded (the item
// then upgrades at the next tap), never a star lost or made.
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
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Main::Scripts::PrefKeyFormats::ItemLevel;
using Main::Scripts::PrefKeyFormats::ItemRequiredStar;

constexpr int kStarsGiven = 300;

// The child: opens the game on the save, goes into the room, says so, and
// spends there, thriftily, until it is killed.
[[noreturn]] void SpendUntilKilled(const fs::path& data, int inRoomPipe) {
    Engine::Log::SetQuiet(true);
    TestSupport::MetaSceneRun run((data / "no-remote-config.json").string(), data.string());
    if (!run.Open()) _exit(3);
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
// a busy machine or the sanitizers does not eat into the spending).
int KillInTheRoomAfter(const fs::path& data, std::chrono::milliseconds lifetime) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        SpendUntilKilled(data, pipeEnds[1]);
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

TEST(RoomStarKillTest, AKilledSpendNeverLosesOrMakesAStar) {
    const TestSupport::TempFolder folder;
    const fs::path data = folder.path / "data";
    fs::create_directories(data);
    {
        // The player arrives with stars to spend and nothing bought.
        auto store = Engine::OpenPlayerPreferences(data.string());
        store->SetInt("PlayerStar", kStarsGiven);
    }
    const auto items = Main::Scripts::Room::MakeItemData(Main::Scripts::Room::LoadRoomContent(TestSupport::SourceContent() / "room"));
    const auto seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMilliseconds(0, 250);
    // Each round starts the game afresh, which the sanitizers slow tenfold.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int rounds = 15;
#else
    constexpr int rounds = 30;
#endif
    long long spent = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(KillInTheRoomAfter(data, std::chrono::milliseconds(lifetimeMilliseconds(random))), SIGKILL)
            << "the child did not reach the room, or ended some other way";
        const SavedGame save(data / "save.db");
        ASSERT_EQ(save.IntegrityCheck(), "ok");
        long long paid = 0;
        for (const auto& item : items) {
            paid += Main::Scripts::Room::StarsPaidInto(*item, save.Integer(ItemLevel(item->id)).value_or(0),
                                                       save.Integer(ItemRequiredStar(item->id)));
        }
        const int balance = save.Integer("PlayerStar").value_or(0);
        const int pending = save.Integer("earned_star_count").value_or(0);
        ASSERT_EQ(balance + paid + pending, kStarsGiven) << balance << " in the balance, " << paid << " paid into items, "
                                                          << pending << " pending";
        spent = paid;
    }
    RecordProperty("starsSpent", static_cast<int>(spent));
    EXPECT_GT(spent, kStarsGiven / 10) << "the children must get far enough to spend";
}

} // namespace
