/*
 * Checks how a CommandInvoker plays moves, takes them back, keeps their history and announces its
 * counter. The tests hand it moves that write to a shared journal, so the journal shows which
 * direction ran, while a subscription collects the announced counter values. History and counter
 * are checked separately because they can differ: a move played with the bonus flag set enters the
 * history without raising the counter.
 */
#include "puzzle/CommandInvoker.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "shell/ItemPrefKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Main::Scripts::Commands {
namespace {

using Journal = std::vector<std::string>;

// A move that writes what it plays.
class ScriptedMove final : public ICommand {
public:
    // The move keeps a reference to the journal, so the journal must outlive it, including moves
    // still held in the history.
    ScriptedMove(std::string moveName, Journal& journal) : name(std::move(moveName)), log(journal) {}

    void Execute() override { log.push_back(name + " forward"); }
    void Undo() override { log.push_back(name + " backward"); }

    std::string name;

private:
    Journal& log;
};

class CommandInvokerTest : public ::testing::Test {
protected:
    // This body runs after the members are initialised, so the invoker already exists when the
    // store is registered. The destructor body likewise runs before the members go, so the store
    // is removed while the world still stands.
    CommandInvokerTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
    }
    ~CommandInvokerTest() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    void PlayMove(const std::string& name) { invoker.ExecuteCommand(std::make_unique<ScriptedMove>(name, journal)); }

    [[nodiscard]] std::vector<std::string> HistoryNames() const {
        std::vector<std::string> names;
        // The cast is unchecked. It holds because PlayMove puts nothing but ScriptedMove objects
        // into this invoker.
        for (const auto& command : invoker.CommandHistory()) names.push_back(static_cast<const ScriptedMove&>(*command).name);
        return names;
    }

    // The order of these members matters. The invoker comes from the world, and the subscription
    // needs both the invoker and the list it fills; destruction in reverse order ends the
    // subscription first and the journal last.
    Journal journal;
    Engine::World world;
    CommandInvoker& invoker = world.CreateObject("invoker").AddComponent<CommandInvoker>();
    std::vector<int> notified;
    Engine::Subscription listening = invoker.OnCounterValueChanged.Subscribe([this](int value) { notified.push_back(value); });
};

TEST_F(CommandInvokerTest, CountsEveryMoveOfARegularLevelAndUndoLowersTheCount) {
    PlayMove("a");
    PlayMove("b");
    PlayMove("c");
    EXPECT_EQ(invoker.Counter(), 3);
    EXPECT_EQ(notified, (std::vector<int>{1, 2, 3}));

    invoker.Undo();
    EXPECT_EQ(invoker.Counter(), 2);
    EXPECT_EQ(notified.back(), 2);
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(journal.back(), "c backward");
}

TEST_F(CommandInvokerTest, AMovePlaysAndEntersTheHistoryAtOnce) {
    PlayMove("a");
    // The board changed in the call; its animation follows on its own.
    EXPECT_EQ(journal, (Journal{"a forward"}));
    EXPECT_EQ(invoker.MoveCount(), 1);
    EXPECT_EQ(notified, (std::vector<int>{1}));
}

TEST_F(CommandInvokerTest, BonusLevelMovesAreRecordedButNotCounted) {
    ProgressionMap::ItemPrefKeys::SetBonusLevelReady(true);
    PlayMove("a");
    PlayMove("b");
    EXPECT_EQ(invoker.MoveCount(), 2);
    EXPECT_EQ(invoker.Counter(), 0);
    EXPECT_TRUE(notified.empty());

    // Undo lowers the counter even for a move that never raised it, so 0 becomes -1 and is
    // announced.
    invoker.Undo();
    EXPECT_EQ(invoker.Counter(), -1);
    EXPECT_EQ(notified, (std::vector<int>{-1}));
}

TEST_F(CommandInvokerTest, UndoWithNothingToTakeBackChangesNothing) {
    invoker.Undo();
    EXPECT_EQ(invoker.Counter(), 0);
    EXPECT_TRUE(notified.empty());
    EXPECT_TRUE(journal.empty());
}

struct RemoveCase {
    std::vector<std::string> history;
    // The first moves of the history were played uncounted, as in a bonus level.
    int uncountedMoves;
    int removed;
    std::vector<std::string> historyAfter;
    int counterAfter;
    std::vector<int> notifications;
};

class RemoveCommandsTest : public CommandInvokerTest, public ::testing::WithParamInterface<RemoveCase> {};

// With five counted moves the counter stands at 5; removing three drops a, c and e, keeps b and d,
// and announces 4, 3, 2. The second case asks for three but only a is dropped, so the counter
// falls just once, from 1 to 0.
TEST_P(RemoveCommandsTest, DropsEverySecondOldEntryAndLowersTheCounterStepByStep) {
    const RemoveCase& given = GetParam();
    for (std::size_t i = 0; i < given.history.size(); ++i) {
        // The flag is set anew before each move, so one history can mix both kinds: with one
        // uncounted move, a leaves the counter at 0 and b raises it to 1.
        ProgressionMap::ItemPrefKeys::SetBonusLevelReady(static_cast<int>(i) < given.uncountedMoves);
        PlayMove(given.history[i]);
    }
    // Playing the history has already announced values; clearing them leaves only what the removal
    // announces.
    notified.clear();

    invoker.RemoveCommands(given.removed);
    EXPECT_EQ(HistoryNames(), given.historyAfter);
    EXPECT_EQ(invoker.Counter(), given.counterAfter);
    EXPECT_EQ(notified, given.notifications);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveCommandsTest,
                         ::testing::Values(RemoveCase{{"a", "b", "c", "d", "e"}, 0, 3, {"b", "d"}, 2, {4, 3, 2}},
                                           RemoveCase{{"a", "b"}, 1, 3, {"b"}, 0, {0}},
                                           RemoveCase{{}, 0, 2, {}, 0, {}}));

TEST_F(CommandInvokerTest, EachNewInvokerStartsTheLevelAfresh) {
    PlayMove("a");
    const CommandInvoker& next = world.CreateObject("next").AddComponent<CommandInvoker>();
    EXPECT_EQ(next.MoveCount(), 0);
    EXPECT_EQ(next.Counter(), 0);
    EXPECT_EQ(invoker.MoveCount(), 1) << "each scene's invoker owns its own level";
}

} // namespace
} // namespace Main::Scripts::Commands
