/*
 * Runs BoardRules::TaughtSwitch over a table of small hand-written boards and compares each answer
 * with an expected switch or with nothing. BoardOf turns the deck literals into the ColorBoard
 * that the rules read. A second test gives one board to TaughtSwitch and NextSortingSwitch to pin
 * where they part. A card is written as family and hue step, listed from the bottom, and a switch
 * as two deck-and-position pairs.
 */
#include "DeckTestWorld.h"

#include "puzzle/BoardRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

ColorBoard BoardOf(const std::vector<DeckCards>& decks) {
    std::vector<std::vector<CardColorDataList>> cards;
    for (const DeckCards& deck : decks) {
        std::vector<CardColorDataList>& column = cards.emplace_back();
        for (const CardColors& card : deck) column.push_back({card});
    }
    return ColorBoard(std::move(cards));
}

struct TaughtCase {
    std::string name;
    std::vector<DeckCards> decks;
    std::optional<CardSwitch> taught;
};

// The first level's tutorial picks its switch by its own reading of the
// board, which differs from the hint's where the hint skips complete decks.
TEST(TaughtSwitch, PicksTheLowestFirstWrongPlaceAndTheFirstCardThatBelongsThere) {
    // In the first case deck 0 goes wrong at position 2 and deck 1 at position 1, so {1, 1} is the
    // place to fill. It needs family 1, step 1, which lies at {0, 2}.
    const std::vector<TaughtCase> cases = {
        {"the shipped first level: each deck holds the other's card",
         {{{{0, 0}}, {{0, 1}}, {{1, 1}}}, {{{1, 0}}, {{0, 2}}, {{1, 2}}}},
         CardSwitch{{1, 1}, {0, 2}}},
        {"a tie keeps the earlier deck",
         {{{{0, 0}}, {{0, 1}}, {{1, 2}}}, {{{1, 0}}, {{1, 1}}, {{0, 2}}}},
         CardSwitch{{0, 2}, {1, 2}}},
        {"the card that belongs there is searched deck by deck from the bottom",
         {{{{0, 0}}, {{2, 1}}, {{1, 1}}}, {{{1, 0}}, {{0, 1}}, {{0, 2}}}, {{{2, 0}}, {{0, 1}}, {{2, 2}}}},
         CardSwitch{{0, 1}, {1, 1}}},
        {"a deck complete at the start leaves nothing to teach (main cards never move)",
         {{{{0, 0}}, {{0, 1}}}, {{{1, 0}}, {{2, 1}}}, {{{2, 0}}, {{1, 1}}}},
         std::nullopt},
        {"no card carries the missing step", {{{{0, 0}}, {{1, 1}}}, {{{1, 0}}, {{1, 2}}}}, std::nullopt},
        {"a deck shorter than the first one's position counts from its own wrong place",
         {{{{0, 0}}, {{0, 1}}, {{0, 2}}, {{1, 1}}}, {{{1, 0}}, {{0, 3}}}},
         CardSwitch{{1, 1}, {0, 3}}},
    };
    for (const TaughtCase& example : cases) {
        EXPECT_EQ(BoardRules::TaughtSwitch(BoardOf(example.decks)), example.taught) << example.name;
    }
}

TEST(TaughtSwitch, CountsACompleteDeckWhereTheHintSkipsIt) {
    // Deck 0 is complete, which ends the taught search. The hint passes on to deck 1, whose
    // position 1 needs family 1, step 1, found at {2, 1}.
    const ColorBoard board = BoardOf({{{{0, 0}}, {{0, 1}}}, {{{1, 0}}, {{2, 1}}}, {{{2, 0}}, {{1, 1}}}});
    EXPECT_FALSE(BoardRules::TaughtSwitch(board).has_value());
    EXPECT_EQ(BoardRules::NextSortingSwitch(board), (CardSwitch{{1, 1}, {2, 1}}));
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
