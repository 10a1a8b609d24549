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

// A move that takes a few frames each way and writes what it plays.
class ScriptedMove final : public ICommand {
public:
    ScriptedMove(std::string moveName, Journal& journal) : name(std::move(moveName)), log(journal) {}

    Engine::Routine Execute() override {
        log.push_back(name + " forward");
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
        log.push_back(name + " landed");
    }
    Engine::Routine Undo() override {
        log.push_back(name + " backward");
        co_await Engine::NextFrame();
        log.push_back(name + " back");
    }

    std::string name;

private:
    Journal& log;
};

// Starts the moves it is given on the invoker, one at a time, as the input does.
class MovePlayer final : public Engine::Component {
public:
    Engine::Routine Play(CommandInvoker* invoker, std::unique_ptr<ICommand> command) {
        co_await invoker->ExecuteCommand(std::move(command));
    }
};

class CommandInvokerTest : public ::testing::Test {
protected:
    CommandInvokerTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
    }
    ~CommandInvokerTest() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    CommandInvoker& MakeInvoker() { return world.CreateObject("invoker").AddComponent<CommandInvoker>(); }

    void PlayMove(CommandInvoker& invoker, const std::string& name) {
        player.StartRoutine(player.Play(&invoker, std::make_unique<ScriptedMove>(name, journal)));
        world.RunFor(0.1f);
    }

    [[nodiscard]] static std::vector<std::string> HistoryNames() {
        std::vector<std::string> names;
        for (const auto& command : CommandInvoker::CommandHistory()) {
            names.push_back(static_cast<const ScriptedMove&>(*command).name);
        }
        return names;
    }

    Journal journal;
    Engine::World world;
    MovePlayer& player = world.CreateObject("player").AddComponent<MovePlayer>();
    std::vector<int> notified;
    Engine::Subscription listening =
        CommandInvoker::OnCounterValueChanged.Subscribe([this](int value) { notified.push_back(value); });
};

TEST_F(CommandInvokerTest, CountsEveryMoveOfARegularLevelAndUndoLowersTheCount) {
    CommandInvoker& invoker = MakeInvoker();
    PlayMove(invoker, "a");
    PlayMove(invoker, "b");
    PlayMove(invoker, "c");
    EXPECT_EQ(CommandInvoker::Counter(), 3);
    EXPECT_EQ(notified, (std::vector<int>{1, 2, 3}));

    invoker.Undo();
    world.RunFor(0.1f);
    EXPECT_EQ(CommandInvoker::Counter(), 2);
    EXPECT_EQ(notified.back(), 2);
    EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(journal.back(), "c back");
}

TEST_F(CommandInvokerTest, AMoveEntersTheHistoryOnlyOnceItHasLanded) {
    CommandInvoker& invoker = MakeInvoker();
    player.StartRoutine(player.Play(&invoker, std::make_unique<ScriptedMove>("a", journal)));
    world.Step();
    EXPECT_EQ(CommandInvoker::MoveCount(), 0);
    EXPECT_TRUE(notified.empty());
    world.Step();
    EXPECT_EQ(CommandInvoker::MoveCount(), 1);
    EXPECT_EQ(journal, (Journal{"a forward", "a landed"}));
}

TEST_F(CommandInvokerTest, BonusLevelMovesAreRecordedButNotCounted) {
    ProgressionMap::ItemPrefKeys::SetBonusLevelReady(true);
    CommandInvoker& invoker = MakeInvoker();
    PlayMove(invoker, "a");
    PlayMove(invoker, "b");
    EXPECT_EQ(CommandInvoker::MoveCount(), 2);
    EXPECT_EQ(CommandInvoker::Counter(), 0);
    EXPECT_TRUE(notified.empty());

    invoker.Undo();
    EXPECT_EQ(CommandInvoker::Counter(), -1);
    EXPECT_EQ(notified, (std::vector<int>{-1}));
}

TEST_F(CommandInvokerTest, UndoOutlivesTheHistoryEntryItCameFrom) {
    CommandInvoker& invoker = MakeInvoker();
    PlayMove(invoker, "a");
    invoker.Undo();
    // The entry is gone at once while its backward animation still runs.
    EXPECT_EQ(CommandInvoker::MoveCount(), 0);
    EXPECT_EQ(journal.back(), "a backward");
    world.RunFor(0.1f);
    EXPECT_EQ(journal.back(), "a back");
}

TEST_F(CommandInvokerTest, UndoWithNothingToTakeBackChangesNothing) {
    CommandInvoker& invoker = MakeInvoker();
    invoker.Undo();
    EXPECT_EQ(CommandInvoker::Counter(), 0);
    EXPECT_TRUE(notified.empty());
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

TEST_P(RemoveCommandsTest, DropsEverySecondOldEntryAndLowersTheCounterStepByStep) {
    const RemoveCase& given = GetParam();
    CommandInvoker& invoker = MakeInvoker();
    for (std::size_t i = 0; i < given.history.size(); ++i) {
        ProgressionMap::ItemPrefKeys::SetBonusLevelReady(static_cast<int>(i) < given.uncountedMoves);
        PlayMove(invoker, given.history[i]);
    }
    notified.clear();

    CommandInvoker::RemoveCommands(given.removed);
    EXPECT_EQ(HistoryNames(), given.historyAfter);
    EXPECT_EQ(CommandInvoker::Counter(), given.counterAfter);
    EXPECT_EQ(notified, given.notifications);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveCommandsTest,
                         ::testing::Values(RemoveCase{{"a", "b", "c", "d", "e"}, 0, 3, {"b", "d"}, 2, {4, 3, 2}},
                                           RemoveCase{{"a", "b"}, 1, 3, {"b"}, 0, {0}},
                                           RemoveCase{{}, 0, 2, {}, 0, {}}));

TEST_F(CommandInvokerTest, EachNewInvokerStartsTheLevelAfresh) {
    CommandInvoker& first = MakeInvoker();
    PlayMove(first, "a");
    world.Destroy(first.GetGameObject());
    world.Step();
    MakeInvoker();
    EXPECT_EQ(CommandInvoker::MoveCount(), 0);
    EXPECT_EQ(CommandInvoker::Counter(), 0);
}

} // namespace
} // namespace Main::Scripts::Commands
