/*
 * Checks how the number of moves left becomes a star rating, a bar fill and, at zero, the out of
 * moves prompt. The band lookup and the linear map are tested first as plain functions, without a
 * scene. The panel tests then load the same 20 move level and mostly pass the moves already used,
 * so 11 means 9 left. World time is run before the fill and the star looks are read, because both
 * change over several frames.
 */
#include "tests/puzzle/flow/GameSceneTest.h"

#include "shell/ItemPrefKeys.h"

#include "rewards/OutOfMovesPromptHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using UserInterface::StarPanelHandler;

// The level of the rating table's examples: 20 moves, three stars while at
// least 10 are left, two while at least 5 are, one while more than 0 are.
LevelData RatedLevel() {
    // Each deck holds the other's last card, so swapping the two top cards would solve the level.
    // Tests that need the board to stay unfinished swap the cards in slot 1 instead.
    LevelData level = MakeLevel({{{{0, 0}}, {{0, 1}}, {{1, 2}}}, {{{1, 0}}, {{1, 1}}, {{0, 2}}}});
    level.maxStarCount = 20;
    level.threeStarCount = 10;
    level.twoStarCount = 5;
    level.oneStarCount = 0;
    return level;
}

struct BandCase {
    int left;
    int rating;
    float fill;
};

class StarBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(StarBandTest, TheRatingTableGivesTheStarsAndTheFill) {
    const LevelData level = RatedLevel();
    const StarPanelHandler::StarBand band = StarPanelHandler::BandFor(GetParam().left, level);
    EXPECT_EQ(band.rating, GetParam().rating);
    const float fill = StarPanelHandler::Map(static_cast<float>(GetParam().left), band.sourceMin, band.sourceMax,
                                             band.fillMin, band.fillMax);
    EXPECT_NEAR(fill, GetParam().fill, 1e-4f);
}

// The rows sit on both sides of each threshold. Between thresholds the fill is linear: 9 left lies
// four fifths of the way from 5 to 10, so it gives 0.402 + 0.8 * 0.358 = 0.6884.
INSTANTIATE_TEST_SUITE_P(MovesLeft, StarBandTest,
                         ::testing::Values(BandCase{20, 3, 1.0f}, BandCase{10, 3, 0.76f}, BandCase{9, 2, 0.6884f},
                                           BandCase{5, 2, 0.402f}, BandCase{4, 1, 0.3316f}, BandCase{1, 1, 0.1204f},
                                           BandCase{0, 0, 0.04f}));

// A plain linear map would divide by zero on an empty range, so the start of the fill is the
// required answer. In the second case 30 lies two range widths above 10, which gives 0.76 + 2 *
// 0.24 = 1.24.
TEST(StarMapTest, AnEmptySourceRangeMapsOntoTheStartOfTheFill) {
    EXPECT_FLOAT_EQ(StarPanelHandler::Map(0.0f, 0.0f, 0.0f, 0.045f, 0.05f), 0.045f);
    // Outside the source range the map runs on, unclamped.
    EXPECT_FLOAT_EQ(StarPanelHandler::Map(30.0f, 10.0f, 20.0f, 0.76f, 1.0f), 1.24f);
}

class StarPanelTest : public GameSceneTest {
protected:
    void SetUp() override { Load(RatedLevel()); }

    // Both children are checked, so a star with its two looks on together, or both off, does not
    // count as gold.
    [[nodiscard]] bool GoldShown(int star) const {
        const Engine::Transform& look = StarPanel().stars[static_cast<std::size_t>(star)]->GetTransform();
        return look.GetChild(1)->GetGameObject().ActiveSelf() && !look.GetChild(0)->GetGameObject().ActiveSelf();
    }
    [[nodiscard]] bool PromptShown() const {
        return Find<UserInterface::OutOfMovesPromptHandler>().GetGameObject().ActiveInHierarchy();
    }
};

TEST_F(StarPanelTest, StartsFullWithEveryMoveLeft) {
    world.RunFor(0.5f);
    EXPECT_EQ(StarPanel().starCount, 3);
    EXPECT_EQ(StarPanel().moveCountTMP->GetText(), "20");
    EXPECT_FLOAT_EQ(StarPanel().fillImage->FillAmount(), 1.0f);
    for (int star = 0; star < 3; ++star) EXPECT_TRUE(GoldShown(star));
}

// The thresholds are inclusive: 10 used leaves 10 and keeps three stars, 15 used leaves 5 and
// keeps two, and 16 used is the first to leave one. The star at index 0 is the first to go.
TEST_F(StarPanelTest, FollowsTheMoveCounterDownTheTable) {
    StarPanel().CalculateStars(10);
    world.RunFor(0.5f);
    EXPECT_EQ(StarPanel().starCount, 3);
    EXPECT_NEAR(StarPanel().fillImage->FillAmount(), 0.76f, 1e-3f);
    StarPanel().CalculateStars(11);
    world.RunFor(0.6f);
    EXPECT_EQ(StarPanel().starCount, 2);
    EXPECT_FALSE(GoldShown(0));
    StarPanel().CalculateStars(15);
    EXPECT_EQ(StarPanel().starCount, 2);
    StarPanel().CalculateStars(16);
    EXPECT_EQ(StarPanel().starCount, 1);
    EXPECT_EQ(StarPanel().moveCountTMP->GetText(), "4");
    EXPECT_FALSE(PromptShown());
}

TEST_F(StarPanelTest, TheLastMoveWithoutAWinStopsInputAndOpensTheOutOfMovesPrompt) {
    TapToStart();
    StarPanel().CalculateStars(20);
    world.RunFor(0.5f);
    EXPECT_EQ(StarPanel().starCount, 0);
    EXPECT_NEAR(StarPanel().fillImage->FillAmount(), 0.04f, 1e-3f);
    EXPECT_FALSE(Input().CanHaveInput());
    EXPECT_TRUE(PromptShown());
}

TEST_F(StarPanelTest, TheLastMoveThatWinsKeepsTheRatingAndOpensNoPrompt) {
    StarPanel().CalculateStars(19);
    // The win must be flagged before the last count, because that count decides between the prompt
    // and the kept rating. The fill then rests at 0.045, not at the 0.04 of a lost level.
    Decks().isSuccess = true;
    StarPanel().CalculateStars(20);
    world.RunFor(0.5f);
    EXPECT_EQ(StarPanel().starCount, 1);
    EXPECT_NEAR(StarPanel().fillImage->FillAmount(), 0.045f, 1e-3f);
    EXPECT_FALSE(PromptShown());
}

TEST_F(StarPanelTest, AnUndoBackToTenMovesLeftGivesTheThirdStarBack) {
    StarPanel().CalculateStars(11);
    world.RunFor(0.8f);
    ASSERT_FALSE(GoldShown(0));
    StarPanel().CalculateStars(10);
    // The count of lost stars is corrected at once, while the gold look needs time to come back.
    EXPECT_EQ(StarPanel().starLost, 0);
    world.RunFor(0.8f);
    EXPECT_TRUE(GoldShown(0));
}

TEST_F(StarPanelTest, LosingEveryStarAtOnceAnimatesThemTogether) {
    StarPanel().CheckStars(0);
    EXPECT_EQ(StarPanel().starLost, 3);
    // Each lost look takes a frame and a pulse of 0.5 s; all three end together.
    world.RunFor(0.6f);
    for (int star = 0; star < 3; ++star) EXPECT_FALSE(GoldShown(star));
    // Asking for the same rating again must take nothing more, or the count would run past the
    // three stars there are.
    StarPanel().CheckStars(0);
    EXPECT_EQ(StarPanel().starLost, 3);
}

TEST_F(StarPanelTest, EveryCounterChangeRecomputesThePanel) {
    TapToStart();
    Swap(CardAt(0, 1), CardAt(1, 1));
    EXPECT_EQ(StarPanel().moveCountTMP->GetText(), "19");
    Invoker().Undo();
    EXPECT_EQ(StarPanel().moveCountTMP->GetText(), "20");
}

class BonusStarPanelTest : public GameSceneTest {
protected:
    void SetUp() override {
        // The flag has to be set before Load, as it decides that the scene opens as a bonus level.
        ProgressionMap::ItemPrefKeys::SetBonusLevelReady(true);
        Load(RatedLevel());
    }
};

TEST_F(BonusStarPanelTest, BonusLevelsHideThePanelAndShowTheirHeader) {
    EXPECT_FALSE(StarPanel().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Screen().BonusLevelHeader()->ActiveSelf());
    TapToStart();
    Swap(CardAt(0, 1), CardAt(1, 1));
    // A swap in a bonus level leaves the counter at 0, so the player can never run out of moves
    // there.
    EXPECT_EQ(Invoker().Counter(), 0);
    EXPECT_FALSE(Find<UserInterface::OutOfMovesPromptHandler>().GetGameObject().ActiveInHierarchy());
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
