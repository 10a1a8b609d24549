// The whole game, played headless through the taps as huedeck-sim plays it,
// on a save on disk, killed again and again: at a write chosen at random
// (so the kill lands between two writes as often as anywhere) and at
// random moments. After every kill the save is sound and holds exactly the
// stars the won levels earned, counted in the balance or still pending:
// a kill may delay a star, never create or lose one.

#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "room/ItemData.h"
#include "room/ItemStarLedger.h"
#include "room/RoomContent.h"
#include "scenes/HuedeckGame.h"
#include "shell/PrefKeyFormats.h"
#include "tests/support/TempFolder.h"
#include "tools/sim/lib/AutoPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using PrefsTest::FaultyDisk;
using PrefsTest::RawDatabase;

// The hint player wins every shipped level with all three stars (checked
// against what each child reports), so the stars earned are three a level
// completed; what the room tutorial has it spend is counted as paid in.
constexpr int kStarsPerLevel = 3;

// One level result as the child reports it: the stars, or -1 for a lost level.
using Report = std::int32_t;

// The child: opens the game on the save and plays until it is killed,
// reporting every level's stars as it ends. A positive `killBeforeWrite`
// kills it at that write; otherwise the parent kills it.
[[noreturn]] void PlayUntilKilled(const fs::path& data, int killBeforeWrite, int reportPipe) {
    std::optional<FaultyDisk> disk;
    if (killBeforeWrite > 0) {
        disk.emplace();
        disk->KillBeforeWrite(killBeforeWrite);
    }
    Engine::Log::SetQuiet(true);
    Huedeck::GameOptions options;
    options.dataDirectory = data.string();
    options.remoteConfigFile = (data / "no-remote-config.json").string();
    options.contentDirectory = TestSupport::SourceContent().string();
    options.headless = true;
    Huedeck::HuedeckGame game(options);
    Huedeck::Sim::AutoPlayer player(game.World(), Huedeck::Sim::MoveStrategy::Hint, 3);
    game.Start();
    for (std::size_t reported = 0;;) {
        game.World().Step(Engine::FixedStep);
        player.Tick();
        for (; reported < player.Results().size(); ++reported) {
            const auto& result = player.Results()[reported];
            const Report report = result.won ? result.stars : -1;
            if (write(reportPipe, &report, sizeof report) != sizeof report) _exit(3);
        }
    }
}

struct Round {
    int signal = 0;
    std::vector<Report> reports;
};

Round RunAndKill(const fs::path& data, int killBeforeWrite, std::chrono::milliseconds lifetime) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        PlayUntilKilled(data, killBeforeWrite, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    Round round;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto drain = [&] {
        Report report = 0;
        while (read(pipeEnds[0], &report, sizeof report) == sizeof report) round.reports.push_back(report);
    };
    // A child that kills itself is waited for; one that does not is killed
    // when its time is up (at once for a timed round).
    while (waitpid(child, &status, WNOHANG) == 0) {
        drain();
        if (std::chrono::steady_clock::now() - start >= lifetime) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    drain();
    close(pipeEnds[0]);
    round.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return round;
}

// A child killed before it wrote anything leaves no prefs table yet.
int Stored(RawDatabase& save, const std::string& key, int absent) {
    if (save.Rows("SELECT name FROM sqlite_schema WHERE name = 'prefs'").empty()) return absent;
    const auto rows = save.Rows("SELECT value FROM prefs WHERE key = '" + key + "'");
    return rows.empty() ? absent : std::stoi(rows.front().front());
}

struct StarCount {
    int level = 1;
    int balance = 0;
    int pending = 0;
    // Paid into room items: the room tutorial leads the player to an upgrade.
    long long paid = 0;

    [[nodiscard]] long long Held() const { return balance + pending + paid; }
};

StarCount CountStars(const fs::path& data) {
    RawDatabase save(data / "save.db");
    EXPECT_EQ(save.Single("PRAGMA integrity_check"), "ok");
    StarCount stars{Stored(save, "CurrentLevel", 1), Stored(save, "PlayerStar", 0), Stored(save, "earned_star_count", 0)};
    const auto items =
        Main::Scripts::Room::MakeItemData(Main::Scripts::Room::LoadRoomContent(TestSupport::SourceContent() / "room"));
    for (const auto& item : items) {
        const int itemLevel = Stored(save, Main::Scripts::PrefKeyFormats::ItemLevel(item->id), 0);
        const std::string requiredKey = Main::Scripts::PrefKeyFormats::ItemRequiredStar(item->id);
        std::optional<int> required;
        if (Stored(save, requiredKey, -1) != -1) required = Stored(save, requiredKey, 0);
        stars.paid += Main::Scripts::Room::StarsPaidInto(*item, itemLevel, required);
    }
    return stars;
}

TEST(StarKillTest, AKilledGameNeverCreatesOrLosesAStar) {
    const TestSupport::TempFolder folder;
    const fs::path data = folder.path / "data";
    fs::create_directories(data);
    const auto seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> writeNumber(1, 400);
    std::uniform_int_distribution<int> lifetimeMilliseconds(20, 200);

    // Each round starts the game afresh, which the sanitizers slow tenfold;
    // a kill that splits a move shows within the first few rounds either way.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int rounds = 40;
#else
    constexpr int rounds = 100;
#endif
    int levelsWon = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every other round dies at a chosen write, the rest at a chosen moment.
        const bool atAWrite = round % 2 == 0;
        const Round run = atAWrite ? RunAndKill(data, writeNumber(random), std::chrono::seconds(30))
                                   : RunAndKill(data, 0, std::chrono::milliseconds(lifetimeMilliseconds(random)));
        ASSERT_EQ(run.signal, SIGKILL) << "the child ended some other way";
        for (const Report stars : run.reports) {
            ASSERT_EQ(stars, kStarsPerLevel) << "the hint player won a level with other than three stars";
        }
        levelsWon += static_cast<int>(run.reports.size());

        const StarCount stars = CountStars(data);
        ASSERT_EQ(stars.Held(), kStarsPerLevel * (stars.level - 1))
            << "at level " << stars.level << ": " << stars.balance << " stars plus " << stars.pending << " pending plus "
            << stars.paid << " paid into the room";
    }
    RecordProperty("levelsWon", levelsWon);
    EXPECT_GT(levelsWon, rounds / 4) << "the children must get far enough to credit stars";
}

// The stars a killed success panel left pending are credited when the game
// starts again, a few writes in, where a kill at a random write seldom
// lands. So each of those writes in turn is where a game starting on such a
// save dies, until one lands after the credit.
TEST(StarKillTest, AKillAtAnyWriteWhileLeftoverStarsAreCreditedNeitherCreatesNorLosesOne) {
    const TestSupport::TempFolder folder;
    const fs::path seed = folder.path / "seed.db";
    constexpr int level = 11;
    constexpr int pending = 2;
    constexpr int earned = kStarsPerLevel * (level - 1);
    {
        RawDatabase save(seed);
        save.Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
        save.Execute("INSERT INTO prefs VALUES ('CurrentLevel', 'int', " + std::to_string(level) +
                     "), ('PlayerStar', 'int', " + std::to_string(earned - pending) +
                     "), ('earned_star_count', 'int', " + std::to_string(pending) + ")");
    }
    const fs::path data = folder.path / "data";
    bool credited = false;
    int write = 0;
    while (!credited && write < 200) {
        ++write;
        SCOPED_TRACE("killed before write " + std::to_string(write));
        fs::remove_all(data);
        fs::create_directories(data);
        fs::copy_file(seed, data / "save.db");
        const Round run = RunAndKill(data, write, std::chrono::seconds(30));
        ASSERT_EQ(run.signal, SIGKILL) << "the child ended some other way";
        const StarCount stars = CountStars(data);
        ASSERT_EQ(stars.level, level) << "the child must die before it wins a level";
        ASSERT_EQ(stars.Held(), earned)
            << stars.balance << " stars plus " << stars.pending << " pending";
        credited = stars.pending == 0;
    }
    RecordProperty("writesSwept", write);
    EXPECT_TRUE(credited) << "no kill landed after the leftover stars were credited";
}

} // namespace
