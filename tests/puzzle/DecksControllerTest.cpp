/*
 * Checks how the controller takes over the built decks, counts completions, decides the win and
 * lets a sorting plan solve the board. Completions come either from a switch or from direct calls,
 * and both lead to the same list and success flag. The plan leaves that list, the flag and the
 * move counter untouched, though it marks the decks it solves as completed. Where the plan gets
 * stuck, the tests compare the decks with their starting layout to see which position it tried
 * first.
 */
#include "PuzzleTestWorld.h"

#include "puzzle/CommandInvoker.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Settings = GlobalSettings::GlobalSettings;

class DecksControllerTest : public PuzzleTestWorld {
protected:
    // The hues of a deck's cards from the bottom up, as {family, hue} of their first entries.
    [[nodiscard]] static std::vector<CardColorData> Reading(const Deck& deck) {
        std::vector<CardColorData> reading;
        // Only the first entry of a card is read, so a deck given to this helper must have at
        // least one entry on each card.
        for (int i = 0; i < deck.CardCount(); ++i) reading.push_back(deck.CardByIndex(i)->colorDataList.colorData.front());
        return reading;
    }
    // Turns a starting layout into the same form as Reading, so that a deck can be compared with
    // what it was built from.
    [[nodiscard]] static std::vector<CardColorData> Entries(const DeckCards& deckCards) {
        std::vector<CardColorData> entries;
        for (const CardColors& card : deckCards) entries.push_back(card.front());
        return entries;
    }
    // Every card of the deck is its child and rests where it stands.
    static void ExpectSettled(const Deck& deck) {
        for (int i = 0; i < deck.CardCount(); ++i) {
            const Card& card = *deck.CardByIndex(i);
            EXPECT_EQ(card.Deck(), &deck);
            EXPECT_EQ(card.GetTransform().Parent(), &deck.GetTransform());
            EXPECT_TRUE(AtRest(card)) << "card " << i;
        }
    }
};

TEST_F(DecksControllerTest, TakesTheBuiltDecksInOrderWithInputStillOff) {
    // One step is enough for the controller to hold the decks. They are not started here, which is
    // why input can't have opened yet.
    LevelGenerator& generator = Prepare({MakeLevel({Hues(1, {0, 2, 1}), Hues(2, {0, 1}), Hues(3, {0, 2, 1})})}, {});
    world.Step();
    EXPECT_FALSE(input->CanHaveInput()) << "input opens when a deck has laid itself out";
    ASSERT_EQ(controller->DeckCount(), 3);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(controller->decks[static_cast<std::size_t>(d)], generator.Decks()[static_cast<std::size_t>(d)]);
    const std::vector<Deck*> copy = controller->GetDecks();
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[2], &DeckAt(2));
}

TEST_F(DecksControllerTest, CompletionsAreCountedInOrderAndAnUndoWithdrawsOneWithoutTouchingSuccess) {
    // Both decks already read 0 1, yet the count reaches 1 only after the first call below: a deck
    // counts once it is announced, not because its cards are in order.
    Build(MakeLevel({Hues(1, {0, 1}), Hues(2, {0, 1})}));
    StartLevel();
    // The second deck is announced first, so the list must follow the order of the calls and not
    // that of the board.
    controller->DeckCompleted(DeckAt(1));
    EXPECT_EQ(Settings::Current().DeckCompletedCount, 1);
    EXPECT_FALSE(controller->isSuccess);
    controller->DeckCompleted(DeckAt(0));
    EXPECT_EQ(Settings::Current().DeckCompletedCount, 2);
    EXPECT_TRUE(controller->isSuccess);
    ASSERT_EQ(controller->completedDecks.size(), 2u);
    EXPECT_EQ(controller->completedDecks[0].Get(), &DeckAt(1));

    controller->DeckUnCompleted(DeckAt(1));
    // The repeated call finds the deck already withdrawn and must not remove the other one: the
    // list goes from two to one and stays there.
    controller->DeckUnCompleted(DeckAt(1));
    ASSERT_EQ(controller->completedDecks.size(), 1u);
    EXPECT_EQ(controller->completedDecks[0].Get(), &DeckAt(0));
    EXPECT_TRUE(controller->isSuccess) << "a won level stays won";
}

TEST_F(DecksControllerTest, AMoveThatCompletesTheLastTwoDecksWinsAtOnceAndReportsTheWinOnce) {
    Main::Scripts::PlayerPrefKeys::SetCurrentLevel(4);
    Build(MakeLevel({{{{1, 0}}, {{2, 1}}}, {{{2, 0}}, {{1, 1}}}}));
    StartLevel();
    Card& left = CardAt(0, 1);
    Card& right = CardAt(1, 1);
    // The switch is called without selecting the cards first. Exchanging 2/1 and 1/1 puts both
    // decks in order, so this single call completes the whole board.
    controller->Switch(left, right);
    // The board is won in the move itself; the decks then show it.
    EXPECT_EQ(controller->completedDecks.size(), 2u);
    EXPECT_TRUE(controller->isSuccess);

    // Each deck plays its own level end, so the win could be reported twice; the level must still
    // go from 4 to 5 and not to 6.
    RunFor(3.0f);
    EXPECT_TRUE(AnimationOf(DeckAt(0)).levelEndSpreadRoutine.has_value());
    EXPECT_TRUE(AnimationOf(DeckAt(1)).levelEndSpreadRoutine.has_value());
    EXPECT_TRUE(states->alreadySucceeded);
    EXPECT_EQ(Main::Scripts::PlayerPrefKeys::CurrentLevel(), 5) << "both decks report, the level advances once";
}

TEST_F(DecksControllerTest, TheSkipSolvesAScrambledLevelInstantlyWithoutAnnouncingOrCounting) {
    // Deck 0 lacks 1/1, which lies in deck 1. Exchanging it with 2/2 orders deck 0 and leaves deck
    // 1 reading 0 2 1, which a swap inside that deck then solves. Deck 2 needs only an inside
    // swap, so the layout calls for both kinds.
    Build(MakeLevel({{{{1, 0}}, {{2, 2}}, {{1, 2}}}, {{{2, 0}}, {{1, 1}}, {{2, 1}}}, Hues(3, {0, 2, 1})}));
    StartLevel();
    Commands::PlaySortingPlan(*controller);

    for (int d = 0; d < 3; ++d) {
        EXPECT_TRUE(DeckAt(d).IsFullGradient()) << "deck " << d;
        EXPECT_TRUE(DeckAt(d).isCompleted) << "deck " << d;
        ExpectSettled(DeckAt(d));
    }
    // The decks carry isCompleted, but the list of completions stays empty, so code that needs to
    // know about a skip can't rely on completedDecks or isSuccess.
    EXPECT_TRUE(controller->completedDecks.empty());
    EXPECT_FALSE(controller->isSuccess);
    EXPECT_EQ(invoker->Counter(), 0);
    EXPECT_EQ(invoker->MoveCount(), 0);
    EXPECT_TRUE(controller->IsAtRest()) << "the skip shows no flights";
    EXPECT_EQ(Settings::Current().DeckCompletedCount, 0);
}

TEST_F(DecksControllerTest, TheSkipWorksOnTheLowestFirstWrongPositionFirst) {
    // Deck 0 is first wrong at 3, where no card of its family fits; deck 1 at 2, which it can fix.
    const DeckCards stuck = {{{1, 0}}, {{1, 1}}, {{1, 2}}, {{9, 3}}};
    // Exchanging positions 2 and 3 is enough here, and both cards are in the deck itself.
    const DeckCards fixable = {{{2, 0}}, {{2, 1}}, {{2, 3}}, {{2, 2}}};
    Build(MakeLevel({stuck, fixable}));
    StartLevel();
    Commands::PlaySortingPlan(*controller);
    EXPECT_TRUE(DeckAt(1).isCompleted);
    EXPECT_EQ(Reading(DeckAt(0)), Entries(stuck)) << "then it stops at the missing card";
    ExpectSettled(DeckAt(1));
}

TEST_F(DecksControllerTest, TheSkipBreaksTiesForTheEarlierDeckAndStopsWhenItsCardIsMissing) {
    // The card 1/2 is nowhere on the board, so deck 0 can't be mended at position 2.
    const DeckCards stuck = {{{1, 0}}, {{1, 1}}, {{9, 2}}};
    const DeckCards fixable = {{{2, 0}}, {{2, 1}}, {{2, 3}}, {{2, 2}}};
    Build(MakeLevel({stuck, fixable}));
    StartLevel();
    Commands::PlaySortingPlan(*controller);
    // A missing card ends the whole plan; it doesn't move on to deck 1, although one inside swap
    // would solve that.
    EXPECT_EQ(Reading(DeckAt(1)), Entries(fixable)) << "both are first wrong at 2; the earlier deck is tried and stops it";
    EXPECT_FALSE(DeckAt(1).isCompleted);
}

TEST_F(DecksControllerTest, TheSkipStopsAtAMainCardOutOfPlace) {
    // This deck is first wrong at 0 and the other at 1, so the plan turns to this one first. It
    // stops there without moving a main card, and the solvable deck stays as it was.
    const DeckCards upsideDown = {{{1, 1}}, {{1, 0}}};
    const DeckCards fixable = {{{2, 0}}, {{2, 2}}, {{2, 1}}};
    Build(MakeLevel({fixable, upsideDown}));
    StartLevel();
    Commands::PlaySortingPlan(*controller);
    EXPECT_EQ(Reading(DeckAt(0)), Entries(fixable));
    EXPECT_EQ(Reading(DeckAt(1)), Entries(upsideDown));
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
