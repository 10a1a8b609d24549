/*
 * Checks the count of fewest swaps that bring every card home, first on bare permutations and then
 * on small levels. A cycle of n misplaced cards takes n - 1 swaps, so the answer is the number of
 * misplaced cards less the number of cycles. When the cards do not map one to one onto the places,
 * there is no answer and the result is nullopt.
 */
#include "tools/levels/lib/SwapCount.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace LevelTools {
namespace {

using Main::Scripts::GamePlay::LevelData;

struct SwapCase {
    const char* what;
    // For each place, the index where the card lying there belongs.
    std::vector<int> home;
    std::optional<int> swaps;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.what; }

class MinimumSwapsOfPermutation : public testing::TestWithParam<SwapCase> {};

TEST_P(MinimumSwapsOfPermutation, CountsMisplacedMinusCycles) {
    EXPECT_EQ(MinimumSwaps(GetParam().home), GetParam().swaps) << GetParam().what;
}

// In {2, 0, 1, 4, 3} all five cards are misplaced and form two cycles, so 5 - 2 = 3 swaps. In {0,
// 0, 2} place 0 is claimed twice and place 1 by no card, so there is no count.
INSTANTIATE_TEST_SUITE_P(SwapCount, MinimumSwapsOfPermutation,
                         testing::Values(SwapCase{"identity", {0, 1, 2, 3}, 0},
                                         SwapCase{"empty", {}, 0},
                                         SwapCase{"one transposition", {1, 0, 2, 3}, 1},
                                         SwapCase{"a 3-cycle", {1, 2, 0, 3}, 2},
                                         SwapCase{"two transpositions", {1, 0, 3, 2}, 2},
                                         SwapCase{"a 4-cycle", {3, 0, 1, 2}, 3},
                                         SwapCase{"a 3-cycle and a transposition", {2, 0, 1, 4, 3}, 3},
                                         SwapCase{"two cards with one home", {0, 0, 2}, std::nullopt},
                                         SwapCase{"a home past the end", {0, 3, 1}, std::nullopt}),
                         [](const testing::TestParamInfo<SwapCase>& info) {
                             return TestSupport::CaseName(info.param.what);
                         });

// Decks of two cards; deck d's main card is family d. `steps` gives the
// (family, step) of each deck's upper card.
LevelData TwoCardDecks(const std::vector<std::pair<int, int>>& upperCards) {
    LevelData level;
    level.deckData.deckCount = static_cast<int>(upperCards.size());
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        level.deckData.cardCount.push_back(2);
        // Deck d fills indexes 2d and 2d + 1, so a card of family f and step s belongs at index 2f
        // + s.
        level.cardData.cardColorDataList.push_back({{{d, 0}}});
        level.cardData.cardColorDataList.push_back({{{upperCards[d].first, upperCards[d].second}}});
    }
    return level;
}

TEST(SwapCount, CrossDeckCycleTakesOneSwapLessThanItsLength) {
    // Each deck holds the next deck's step 1: one cycle through three decks.
    EXPECT_EQ(MinimumSwaps(TwoCardDecks({{1, 1}, {2, 1}, {0, 1}})), 2);
    // Decks 0 and 1 hold each other's upper card and deck 2 is already right, so one swap is
    // enough.
    EXPECT_EQ(MinimumSwaps(TwoCardDecks({{1, 1}, {0, 1}, {2, 1}})), 1);
    EXPECT_EQ(MinimumSwaps(TwoCardDecks({{0, 1}, {1, 1}})), 0);
}

TEST(SwapCount, CardsWithoutAHomeGiveNoCount) {
    // Family 5 names no deck when there are only two.
    EXPECT_EQ(MinimumSwaps(TwoCardDecks({{1, 1}, {5, 1}})), std::nullopt);
    // Step 2 lies past the end of a two-card deck, whose steps are 0 and 1.
    EXPECT_EQ(MinimumSwaps(TwoCardDecks({{1, 2}, {0, 1}})), std::nullopt);
    // Both cards claim index 3, and index 1 is left without a card.
    EXPECT_EQ(MinimumSwaps(TwoCardDecks({{1, 1}, {1, 1}})), std::nullopt);

    LevelData mixed = TwoCardDecks({{1, 1}, {0, 1}});
    // Index 1 is the upper card of deck 0. It now carries entries of families 1 and 0, so it has
    // no single home.
    mixed.cardData.cardColorDataList[1].colorData.push_back({0, 1});
    EXPECT_EQ(MinimumSwaps(mixed), std::nullopt);
}

TEST(SwapCount, AHomeIsFoundByTheLastEntrysHue) {
    LevelData level = TwoCardDecks({{1, 1}, {0, 1}});
    // A card carrying two entries of its family counts by the last one.
    level.cardData.cardColorDataList[1].colorData = {{1, 0}, {1, 1}};
    // By its first entry the card would belong at index 2, which the main card of deck 1 already
    // holds, and there would be no count. The last entry sends it to index 3, leaving one swap.
    EXPECT_EQ(MinimumSwaps(level), 1);
}

} // namespace
} // namespace LevelTools
