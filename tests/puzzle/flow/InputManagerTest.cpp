/*
 * Drives card selection and swapping through taps on the running scene and checks the selection,
 * the lifted cards, the move history and the input count. A first tap lifts a card and a second
 * tap on another card starts a swap, which holds input until it has finished. The tests therefore
 * depend on timing: a tap runs three frames, and further waits decide whether the next tap falls
 * before, during or after the swap. The last fixture repeats the setup with the tutorial on, where
 * lifted cards are kept.
 */
#include "tests/puzzle/flow/GameSceneTest.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace Main::Scripts::GamePlay::Testing {
namespace {

// Two decks of three, each holding the other's hue 2: swapping those two
// cards solves both, swapping the hue-1 cards of the first deck with the
// second deck's top card places nothing.
LevelData TwoDecks() {
    return MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 2}}}, {{{1, 0}}, {{1, 1}}, {{0, 2}}}});
}

class InputManagerTest : public GameSceneTest {
protected:
    void SetUp() override {
        // The base constructor has switched the tutorial off, so these tests see the normal rules
        // for lifting and lowering.
        Load(TwoDecks());
        TapToStart();
    }
};

TEST_F(InputManagerTest, TheFirstTapLiftsACardAndTheSecondSwapsItAsOneMove) {
    Card& first = CardAt(0, 2);
    Card& second = CardAt(1, 2);
    Tap(first);
    EXPECT_TRUE(first.IsCardUp());
    EXPECT_EQ(Settings::Current().InputCount, 1);
    world.RunFor(0.3f);
    Tap(second);
    // The tap has run just three frames, so the swap is still under way here and has finished only
    // after the longer wait below.
    EXPECT_TRUE(Input().isSwitching);
    world.RunFor(1.5f);
    EXPECT_FALSE(Input().isSwitching);
    EXPECT_EQ(Invoker().Counter(), 1);
    EXPECT_EQ(Settings::Current().InputCount, 2);
    EXPECT_EQ(first.Deck(), &DeckAt(1));
    EXPECT_EQ(second.Deck(), &DeckAt(0));
    EXPECT_EQ(SelectedCount(), 0u);
}

TEST_F(InputManagerTest, CardsOfACompletedDeckOrLockedCardsCannotBeSelected) {
    // Two separate locks are tried: a flag on the card itself and the completed flag of its deck,
    // set by hand although the deck is not solved. Refused taps must not raise the input count
    // either.
    CardAt(0, 1).isNotSelectable = true;
    Tap(CardAt(0, 1));
    DeckAt(1).isCompleted = true;
    Tap(CardAt(1, 2));
    EXPECT_FALSE(CardAt(0, 1).IsCardUp());
    EXPECT_FALSE(CardAt(1, 2).IsCardUp());
    EXPECT_EQ(SelectedCount(), 0u);
    EXPECT_EQ(Settings::Current().InputCount, 0);
}

TEST_F(InputManagerTest, TheMainCardWobblesEvenWhileASwapRuns) {
    Tap(CardAt(0, 2));
    world.RunFor(0.3f);
    Tap(CardAt(1, 1));
    // The cards have landed and left the selection; the swap still holds input for a moment.
    world.RunFor(0.45f);
    ASSERT_TRUE(Input().isSwitching);
    ASSERT_EQ(SelectedCount(), 0u);
    // Taken just before the tap, so that a rotation changed within the tap's three frames can only
    // come from the wobble.
    const Engine::Quaternion resting = CardAt(0, 0).GetTransform().LocalRotation();
    Tap(CardAt(0, 0));
    EXPECT_NE(CardAt(0, 0).GetTransform().LocalRotation(), resting);
    EXPECT_FALSE(CardAt(0, 0).IsCardUp());
    EXPECT_EQ(SelectedCount(), 0u);
}

TEST_F(InputManagerTest, TappingTheLiftedCardAgainPutsItAndTheCardsAboveBack) {
    Card& lower = CardAt(0, 1);
    Card& above = CardAt(0, 2);
    Tap(lower);
    world.RunFor(0.5f);
    ASSERT_TRUE(lower.IsCardUp());
    // Lifting a card from the middle of a deck also moves the card above it, so putting it back
    // must return both.
    ASSERT_FALSE(AtRest(above));
    Tap(lower);
    world.RunFor(0.6f);
    EXPECT_FALSE(lower.IsCardUp());
    EXPECT_TRUE(AtRest(lower));
    EXPECT_TRUE(AtRest(above));
    EXPECT_EQ(SelectedCount(), 0u);
}

TEST_F(InputManagerTest, AThirdTapDuringASwapIsRefusedAndDropped) {
    Tap(CardAt(0, 2));
    world.RunFor(0.3f);
    Tap(CardAt(1, 2));
    // No pause before this tap, so it falls inside the running swap. The selection may still hold
    // the two swapping cards, but not a third, and the final count of 1 shows that the tap was not
    // saved up for later.
    Tap(CardAt(1, 1));
    EXPECT_FALSE(CardAt(1, 1).IsCardUp());
    EXPECT_LE(SelectedCount(), 2u);
    world.RunFor(1.5f);
    EXPECT_EQ(Invoker().Counter(), 1);
}

TEST_F(InputManagerTest, WithInputOffARestingCardStaysDownButALiftedOneComesDown) {
    Card& lifted = CardAt(0, 2);
    Tap(lifted);
    // Input goes off after the lift, because a resting card could not be lifted afterwards. The
    // one card still selected below is the lifted one.
    Input().SetCanHaveInput(false);
    Tap(CardAt(1, 1));
    EXPECT_FALSE(CardAt(1, 1).IsCardUp());
    EXPECT_EQ(SelectedCount(), 1u);
    Tap(lifted);
    EXPECT_FALSE(lifted.IsCardUp());
    EXPECT_EQ(SelectedCount(), 0u);
}

TEST_F(InputManagerTest, AMoveThatPlacesNoCardStillHappensAndCounts) {
    int wrong = 0;
    int correct = 0;
    const Engine::Subscription wrongMoves = Input().OnWrongMove.Subscribe([&wrong] { ++wrong; });
    const Engine::Subscription correctMoves = Input().OnCorrectMove.Subscribe([&correct] { ++correct; });
    // Both cards have hue step 1 and trade position 1 for position 1, so the step fits but the
    // family does not.
    Card& first = CardAt(0, 1);
    Card& second = CardAt(1, 1);
    ASSERT_FALSE(Managers::InputManager::IsCorrectMove(first, second));
    Swap(first, second);
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(first.Deck(), &DeckAt(1));
    // This counts as correct although neither deck is complete: the position-1 cards from the
    // first move still lie in each other's deck. The judge looks at the moved cards, not at the
    // whole deck.
    Swap(CardAt(0, 2), CardAt(1, 2));
    EXPECT_EQ(correct, 1);
    EXPECT_EQ(Invoker().Counter(), 2);
}

TEST_F(InputManagerTest, ASwapInsideOneDeckTradesTheTwoPlaces) {
    Card& top = CardAt(0, 2);
    Card& middle = CardAt(0, 1);
    Swap(top, middle);
    // The cards keep their identity and trade indexes, 2 for 1 and 1 for 2, while the deck they
    // belong to stays the same.
    EXPECT_EQ(DeckAt(0).IndexOf(top), 1);
    EXPECT_EQ(DeckAt(0).IndexOf(middle), 2);
    EXPECT_EQ(Invoker().Counter(), 1);
    EXPECT_FALSE(top.IsCardUp());
    EXPECT_FALSE(middle.IsCardUp());
}

TEST_F(InputManagerTest, TappingTheTableLowersTheLiftedCard) {
    Card& lifted = CardAt(0, 2);
    Tap(lifted);
    TapTable();
    EXPECT_FALSE(lifted.IsCardUp());
    EXPECT_EQ(SelectedCount(), 0u);
}

TEST_F(InputManagerTest, TheLevelEndStopsTapsForGood) {
    Input().SetLevelEndInput();
    Tap(CardAt(0, 2));
    EXPECT_FALSE(CardAt(0, 2).IsCardUp());
    EXPECT_FALSE(Input().selectByFinger->Enabled());
}

// The move judge: a card lands on its own place when the target deck is of
// its family and the target position is its hue step.
TEST_F(InputManagerTest, AMoveIsCorrectWhenEitherCardLandsOnItsOwnPlace) {
    EXPECT_TRUE(Managers::InputManager::IsCorrectMove(CardAt(0, 2), CardAt(1, 2)));
    EXPECT_FALSE(Managers::InputManager::IsCorrectMove(CardAt(0, 1), CardAt(1, 1)));
    // Hue 1 of family 0 onto position 2 of its own deck: the wrong step.
    EXPECT_FALSE(Managers::InputManager::IsCorrectMove(CardAt(0, 1), CardAt(0, 2)));
    // Whichever card is named first.
    EXPECT_TRUE(Managers::InputManager::IsCorrectMove(CardAt(1, 2), CardAt(0, 2)));
}

// Switches the tutorial back on before Load, so that the scene is built in tutorial mode; the base
// constructor had turned it off.
class TutorialInputTest : public GameSceneTest {
protected:
    void SetUp() override {
        PlayerPrefKeys::SetIsFTUE(1);
        Load(TwoDecks());
        TapToStart();
    }
};

TEST_F(TutorialInputTest, TappingTheTableKeepsTheLiftedCardDuringTheTutorial) {
    Card& lifted = CardAt(0, 2);
    Tap(lifted);
    TapTable();
    EXPECT_TRUE(lifted.IsCardUp());
    EXPECT_EQ(SelectedCount(), 1u);
}

TEST_F(TutorialInputTest, TheTutorialKeepsItsLockedLiftedCardSelected) {
    Card& lifted = CardAt(0, 2);
    Tap(lifted);
    // The lock is set after the lift, since a locked card refuses to be lifted at all. Without the
    // lock and the tutorial, the second tap would lower the card.
    lifted.isNotSelectable = true;
    Tap(lifted);
    EXPECT_TRUE(lifted.IsCardUp());
    EXPECT_EQ(SelectedCount(), 1u);
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
