/*
 * Checks how LayOutDecks turns a list of deck shapes, each a card count and a horizontal flag,
 * into positions and card steps on the table. A layout that fits fills the level and returns true;
 * one that does not fit returns false and leaves the level as it was. The pin test goes one step
 * further and compares the layout with the footprints worked out from it.
 */
#include "tools/levels/lib/Layout.h"

#include "puzzle/TableGeometry.h"
#include "tools/levels/lib/Footprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace LevelTools {
namespace {

using Main::Scripts::GamePlay::LevelData;
using namespace Main::Scripts::GamePlay::TableGeometry;

TEST(Layout, TwoSmallDecksStandSideBySideWithLongSteps) {
    LevelData level;
    const std::vector<DeckShape> shapes = {{3, false}, {3, false}};
    ASSERT_TRUE(LayOutDecks(shapes, level));

    EXPECT_EQ(level.deckData.deckCount, 2);
    EXPECT_EQ(level.deckData.cardCount, (std::vector<int>{3, 3}));
    // A vertical deck steps towards negative z, hence the minus sign; three cards are few enough
    // for the longest step allowed.
    EXPECT_FLOAT_EQ(level.deckOffsetData[0].zSpreadOffset, -kMaxCardStep);
    // Mirror images about the centre line, main cards level.
    EXPECT_FLOAT_EQ(level.deckData.deckPositions[0].x, -level.deckData.deckPositions[1].x);
    EXPECT_FLOAT_EQ(level.deckData.deckPositions[0].z, level.deckData.deckPositions[1].z);
}

TEST(Layout, HorizontalRowsAlternateTheirMainCardSide) {
    LevelData level;
    const std::vector<DeckShape> shapes = {{7, true}, {7, true}, {7, false}, {7, false}, {7, false}, {7, false}, {7, false}};
    ASSERT_TRUE(LayOutDecks(shapes, level));

    // The first row's cards run to the right from a main card on the left,
    // the second row's to the left; the pins follow the main card's side.
    EXPECT_LT(level.deckData.deckPositions[0].x, 0.0f);
    EXPECT_GT(level.deckOffsetData[0].zSpreadOffset, 0.0f);
    EXPECT_GT(level.deckData.deckPositions[1].x, 0.0f);
    EXPECT_LT(level.deckOffsetData[1].zSpreadOffset, 0.0f);
    // The two horizontal decks each take a row of their own, and the vertical decks stand below
    // them: z falls from row to row.
    EXPECT_GT(level.deckData.deckPositions[0].z, level.deckData.deckPositions[1].z);
    EXPECT_GT(level.deckData.deckPositions[1].z, level.deckData.deckPositions[2].z);
    for (int d = 0; d < 7; ++d) {
        // The sign only tells the direction of the cards, so the minimum step is checked on the
        // absolute value.
        EXPECT_GE(std::abs(level.deckOffsetData[d].zSpreadOffset), kMinCardStep) << d;
    }
}

TEST(Layout, PinsLandOnTheirMainCardsAtRest) {
    LevelData level;
    // Two horizontal decks put a main card on each side, so the pin is tried in both directions as
    // well as on vertical decks.
    const std::vector<DeckShape> shapes = {{5, true}, {4, true}, {5, false}, {6, false}};
    ASSERT_TRUE(LayOutDecks(shapes, level));
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        const Engine::Vector3 pin =
            PinEndPosition(level.deckData.deckPositions[d], level.deckOffsetData[d].isHorizontal, level);
        // The first footprint is the main card's, and the pin's end must lie inside it.
        EXPECT_TRUE(Contains(RestFootprints(level, d).front(), pin.x, pin.z)) << d;
    }
}

TEST(Layout, TooManyVerticalDecksDoNotFit) {
    LevelData level;
    // A marker value: if a refused layout wrote a fresh level over this one, the marker would be
    // gone at the end.
    level.tableData.tableMaterialID = "untouched";
    const std::vector<DeckShape> six(6, DeckShape{4, false});
    EXPECT_FALSE(LayOutDecks(six, level));
    // Only four decks, but three horizontal rows leave too little height for a vertical deck of
    // seven.
    const std::vector<DeckShape> crowded = {{7, true}, {7, true}, {7, true}, {7, false}};
    EXPECT_FALSE(LayOutDecks(crowded, level));
    // A deck needs a card besides its main card, so a single one-card deck makes the whole layout
    // fail.
    const std::vector<DeckShape> single = {{1, false}, {3, false}};
    EXPECT_FALSE(LayOutDecks(single, level));
    EXPECT_EQ(level.deckData.deckCount, 0);
    EXPECT_EQ(level.tableData.tableMaterialID, "untouched");
}

} // namespace
} // namespace LevelTools
