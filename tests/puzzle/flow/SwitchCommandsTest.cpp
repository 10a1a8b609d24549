#include "tests/puzzle/flow/GameSceneTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

// Where every card of the level lies: deck, slot, rest position and place.
struct CardState {
    const Card* card;
    const Deck* deck;
    int slot;
    Engine::Vector3 rest;
    Engine::Vector3 position;
};

std::vector<CardState> Snapshot() {
    std::vector<CardState> states;
    for (const Deck* deck : DecksController::Instance()->GetDecks()) {
        for (const auto& card : deck->cards) {
            states.push_back({card.Get(), card->Deck(), deck->IndexOf(*card), card->RevertPos(), card->GetTransform().Position()});
        }
    }
    return states;
}

bool SameLayout(const std::vector<CardState>& a, const std::vector<CardState>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CardState& x, const CardState& y) {
        return x.card == y.card && x.deck == y.deck && x.slot == y.slot && Near(x.rest, y.rest) && Near(x.position, y.position, 1e-2f);
    });
}

class SwitchCommandsTest : public GameSceneTest {
protected:
    // Takes the last move back and returns the seconds until the card that
    // moved to another place is back in its own.
    double UndoAndTimeTheReturn(const Card& card, const Deck& home, int slot) {
        const double started = world.Time().time;
        Commands::CommandInvoker::Instance()->Undo();
        for (int frame = 0; frame < 600; ++frame) {
            if (card.Deck() == &home && home.IndexOf(card) == slot) return world.Time().time - started;
            world.Step();
        }
        return -1.0;
    }

    static constexpr double kFrame = 1.0 / 60.0;
};

TEST_F(SwitchCommandsTest, UndoAfterACrossDeckMoveRestoresEveryCard) {
    Load(MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{1, 2}}, {{1, 3}}}}));
    TapToStart();
    const std::vector<CardState> before = Snapshot();
    Swap(CardAt(0, 2), CardAt(1, 3));
    ASSERT_FALSE(SameLayout(before, Snapshot()));
    Commands::CommandInvoker::Instance()->Undo();
    world.RunFor(1.0f);
    EXPECT_TRUE(SameLayout(before, Snapshot()));
    EXPECT_EQ(Commands::CommandInvoker::Counter(), 0);
}

TEST_F(SwitchCommandsTest, UndoAfterAMoveInsideADeckRestoresEveryCard) {
    Load(MakeLevel({{{{0, 0}}, {{0, 2}}, {{1, 1}}, {{0, 1}}}, {{{1, 0}}, {{0, 3}}, {{1, 2}}}}));
    TapToStart();
    const std::vector<CardState> before = Snapshot();
    Swap(CardAt(0, 1), CardAt(0, 3));
    ASSERT_FALSE(SameLayout(before, Snapshot()));
    Commands::CommandInvoker::Instance()->Undo();
    world.RunFor(1.0f);
    EXPECT_TRUE(SameLayout(before, Snapshot()));
}

TEST_F(SwitchCommandsTest, AnUndoneMoveThatCompletedNothingSwapsBackAtOnce) {
    Load(MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{1, 2}}, {{1, 3}}}}));
    TapToStart();
    Card& moved = CardAt(0, 2);
    Swap(moved, CardAt(1, 3));
    const double seconds = UndoAndTimeTheReturn(moved, DeckAt(0), 2);
    EXPECT_NEAR(seconds, 0.4, 2 * kFrame);
}

TEST_F(SwitchCommandsTest, UndoingACrossMoveThatCompletedADeckFirstOpensItAgain) {
    // The swap of the two top cards completes the first deck only.
    Load(MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 3}}}, {{{1, 0}}, {{1, 2}}, {{1, 1}}, {{0, 2}}}}));
    TapToStart();
    Card& moved = CardAt(0, 2);
    Swap(moved, CardAt(1, 3));
    world.RunFor(2.0f);
    ASSERT_TRUE(DeckAt(0).isCompleted);
    const double seconds = UndoAndTimeTheReturn(moved, DeckAt(0), 2);
    // The deck opens up, 0.3 s pass, then the 0.4 s swap back.
    EXPECT_NEAR(seconds, 0.7, 2 * kFrame);
    EXPECT_TRUE(Decks().completedDecks.empty());
    world.RunFor(2.0f);
    EXPECT_FALSE(DeckAt(0).isCompleted);
}

TEST_F(SwitchCommandsTest, UndoingACrossMoveThatCompletedBothDecksOpensThemOneAfterTheOther) {
    // A third deck stays open, so the two completions do not end the level.
    Load(MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 2}}}, {{{1, 0}}, {{1, 1}}, {{0, 2}}}, {{{2, 0}}, {{2, 2}}, {{2, 1}}}}));
    TapToStart();
    Card& moved = CardAt(0, 2);
    Swap(moved, CardAt(1, 2));
    world.RunFor(2.0f);
    ASSERT_TRUE(DeckAt(0).isCompleted);
    ASSERT_TRUE(DeckAt(1).isCompleted);
    ASSERT_FALSE(Decks().isSuccess);
    const double seconds = UndoAndTimeTheReturn(moved, DeckAt(0), 2);
    EXPECT_NEAR(seconds, 1.0, 2 * kFrame);
}

TEST_F(SwitchCommandsTest, UndoingAnInsideMoveThatCompletedItsDeckWaitsASecond) {
    Load(MakeLevel({{{{0, 0}}, {{0, 2}}, {{0, 1}}}, {{{1, 0}}, {{1, 2}}, {{1, 1}}}}));
    TapToStart();
    Card& moved = CardAt(0, 1);
    Swap(moved, CardAt(0, 2));
    world.RunFor(2.0f);
    ASSERT_TRUE(DeckAt(0).isCompleted);
    const double seconds = UndoAndTimeTheReturn(moved, DeckAt(0), 1);
    // One second for the deck to open, then the 0.25 s jump back.
    EXPECT_NEAR(seconds, 1.25, 2 * kFrame);
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
