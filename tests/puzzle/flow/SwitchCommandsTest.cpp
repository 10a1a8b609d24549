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

std::vector<CardState> Snapshot(const DecksController& decks) {
    std::vector<CardState> states;
    for (const Deck* deck : decks.GetDecks()) {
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
    // Takes the last move back: the board is back at once, with the card in
    // its own deck and slot. Returns the seconds until the card begins its
    // flight home, which is how long the undo lets a completed deck open first.
    double UndoAndTimeTheFlight(const Card& card, const Deck& home, int slot) {
        const Engine::Vector3 shown = card.GetTransform().LocalPosition();
        const double started = world.Time().time;
        Invoker().Undo();
        EXPECT_EQ(card.Deck(), &home);
        EXPECT_EQ(home.IndexOf(card), slot);
        for (int frame = 0; frame < 600; ++frame) {
            if (!Near(card.GetTransform().LocalPosition(), shown, 1e-4f)) return world.Time().time - started;
            world.Step();
        }
        return -1.0;
    }

    static constexpr double kFrame = 1.0 / 60.0;
};

TEST_F(SwitchCommandsTest, UndoAfterACrossDeckMoveRestoresEveryCard) {
    Load(MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{1, 2}}, {{1, 3}}}}));
    TapToStart();
    const std::vector<CardState> before = Snapshot(Decks());
    Swap(CardAt(0, 2), CardAt(1, 3));
    ASSERT_FALSE(SameLayout(before, Snapshot(Decks())));
    Invoker().Undo();
    world.RunFor(1.0f);
    EXPECT_TRUE(SameLayout(before, Snapshot(Decks())));
    EXPECT_EQ(Invoker().Counter(), 0);
}

TEST_F(SwitchCommandsTest, UndoAfterAMoveInsideADeckRestoresEveryCard) {
    Load(MakeLevel({{{{0, 0}}, {{0, 2}}, {{1, 1}}, {{0, 1}}}, {{{1, 0}}, {{0, 3}}, {{1, 2}}}}));
    TapToStart();
    const std::vector<CardState> before = Snapshot(Decks());
    Swap(CardAt(0, 1), CardAt(0, 3));
    ASSERT_FALSE(SameLayout(before, Snapshot(Decks())));
    Invoker().Undo();
    world.RunFor(1.0f);
    EXPECT_TRUE(SameLayout(before, Snapshot(Decks())));
}

TEST_F(SwitchCommandsTest, AnUndoneMoveThatCompletedNothingSwapsBackAtOnce) {
    Load(MakeLevel({{{{0, 0}}, {{1, 1}}, {{0, 2}}}, {{{1, 0}}, {{0, 1}}, {{1, 2}}, {{1, 3}}}}));
    TapToStart();
    Card& moved = CardAt(0, 2);
    Swap(moved, CardAt(1, 3));
    const double seconds = UndoAndTimeTheFlight(moved, DeckAt(0), 2);
    EXPECT_NEAR(seconds, 0.0, kFrame / 2);
}

TEST_F(SwitchCommandsTest, UndoingACrossMoveThatCompletedADeckFirstOpensItAgain) {
    // The swap of the two top cards completes the first deck only.
    Load(MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 3}}}, {{{1, 0}}, {{1, 2}}, {{1, 1}}, {{0, 2}}}}));
    TapToStart();
    Card& moved = CardAt(0, 2);
    Swap(moved, CardAt(1, 3));
    world.RunFor(2.0f);
    ASSERT_TRUE(DeckAt(0).isCompleted);
    const double seconds = UndoAndTimeTheFlight(moved, DeckAt(0), 2);
    // The deck opens up, and 0.3 s later the cards fly back.
    EXPECT_NEAR(seconds, 0.3, 2 * kFrame);
    EXPECT_TRUE(Decks().completedDecks.empty());
    EXPECT_FALSE(DeckAt(0).isCompleted);
    world.RunFor(2.0f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AtRest(CardAt(0, i))) << i;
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
    // Each deck opens, 0.3 s apart, and the cards fly back 0.3 s after the second.
    const double seconds = UndoAndTimeTheFlight(moved, DeckAt(0), 2);
    EXPECT_NEAR(seconds, 0.6, 2 * kFrame);
}

TEST_F(SwitchCommandsTest, UndoingAnInsideMoveThatCompletedItsDeckWaitsASecond) {
    Load(MakeLevel({{{{0, 0}}, {{0, 2}}, {{0, 1}}}, {{{1, 0}}, {{1, 2}}, {{1, 1}}}}));
    TapToStart();
    Card& moved = CardAt(0, 1);
    Swap(moved, CardAt(0, 2));
    world.RunFor(2.0f);
    ASSERT_TRUE(DeckAt(0).isCompleted);
    const double seconds = UndoAndTimeTheFlight(moved, DeckAt(0), 1);
    // One second for the deck to open, then the jump back.
    EXPECT_NEAR(seconds, 1.0, 2 * kFrame);
    world.RunFor(1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AtRest(CardAt(0, i))) << i;
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
