#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

using PrefsTest::MovedAsideSaves;
using PrefsTest::RawDatabase;
using PrefsTest::TempDirectory;

constexpr int rounds = 300;

// The child: opens the save and writes ever larger values, an integer then
// a string, telling the parent after each pair has returned. It goes on
// from the string, the later write of a pair, so the integer stays equal to
// the string or one ahead. It runs until the parent kills it.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportPipe) {
    const auto store = SqlitePreferenceStore::Open(file);
    if (!store) _exit(2);
    for (std::int32_t next = std::stoi(store->GetString("label", "0")) + 1;; ++next) {
        store->SetInt("counter", next);
        store->SetString("label", std::to_string(next));
        // Four bytes are below PIPE_BUF, so a report is never torn.
        if (write(reportPipe, &next, sizeof next) != sizeof next) _exit(3);
    }
}

// The highest value the child reported before it died.
std::int32_t LastReport(int reportPipe, std::int32_t previous) {
    std::int32_t value = 0;
    std::int32_t last = previous;
    while (read(reportPipe, &value, sizeof value) == sizeof value) last = value;
    return last;
}

struct KilledRun {
    std::int32_t confirmed;
    int signal;
};

KilledRun RunAndKill(const std::filesystem::path& file, std::chrono::microseconds lifetime, std::int32_t confirmed) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        WriteUntilKilled(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::this_thread::sleep_for(lifetime);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const auto last = LastReport(pipeEnds[0], confirmed);
    close(pipeEnds[0]);
    return {last, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

TEST(PreferenceDurabilityTest, EveryWriteThatReturnedSurvivesSigkill) {
    const TempDirectory folder;
    const auto file = folder / "save.db";
    const auto seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMicroseconds(500, 8000);

    std::int32_t confirmed = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto run = RunAndKill(file, std::chrono::microseconds(lifetimeMicroseconds(random)), confirmed);
        // A child that exited on its own could not open or write the save.
        ASSERT_EQ(run.signal, SIGKILL);
        confirmed = run.confirmed;

        ASSERT_EQ(RawDatabase(file).Single("PRAGMA integrity_check"), "ok");
        const LogCapture log;
        const auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        const auto counter = store->GetInt("counter", 0);
        const auto label = std::stoi(store->GetString("label", "0"));
        ASSERT_GE(counter, confirmed);
        ASSERT_GE(label, confirmed);
        ASSERT_TRUE(counter == label || counter == label + 1) << counter << " vs " << label;
        ASSERT_TRUE(log.Entries().empty());
    }
    // Most children must have got past opening the save, or the rounds proved little.
    RecordProperty("confirmedWrites", confirmed);
    EXPECT_GT(confirmed, rounds);
    EXPECT_TRUE(MovedAsideSaves(folder.Path()).empty());
}

} // namespace
} // namespace Engine
