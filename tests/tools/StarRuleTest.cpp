#include "tools/levels/lib/StarRule.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace LevelTools {
namespace {

// The star panel's rating for the moves left at the win.
int Rating(const StarThresholds& stars, int movesUsed) {
    const int left = stars.maxStarCount - movesUsed;
    if (left >= stars.threeStarCount) {
        return 3;
    }
    if (left >= stars.twoStarCount) {
        return 2;
    }
    return left > stars.oneStarCount ? 1 : 0;
}

struct StarCase {
    int minimum;
    StarThresholds stars;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StarCase& c, std::ostream* os) { *os << "minimum " << c.minimum; }

class StarRuleTable : public testing::TestWithParam<StarCase> {};

TEST_P(StarRuleTable, GivesTheThresholds) {
    EXPECT_EQ(StarThresholdsFor(GetParam().minimum), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(StarRule, StarRuleTable,
                         testing::Values(StarCase{1, {7, 4, 2, 0}}, StarCase{12, {18, 4, 2, 0}},
                                         StarCase{13, {20, 5, 3, 0}}, StarCase{25, {38, 9, 5, 0}},
                                         StarCase{36, {54, 12, 6, 0}}),
                         [](const testing::TestParamInfo<StarCase>& info) {
                             return "Minimum" + std::to_string(info.param.minimum);
                         });

TEST(StarRule, BandsFollowTheMovesUsed) {
    for (int minimum = 1; minimum <= 60; ++minimum) {
        const StarThresholds stars = StarThresholdsFor(minimum);
        const int slack = MoveSlack(minimum);
        // A perfect solution and up to a third of the slack keep three stars.
        EXPECT_EQ(Rating(stars, minimum), 3) << minimum;
        EXPECT_EQ(Rating(stars, minimum + slack / 3), 3) << minimum;
        EXPECT_EQ(Rating(stars, minimum + slack / 3 + 1), 2) << minimum;
        EXPECT_EQ(Rating(stars, minimum + 2 * slack / 3), 2) << minimum;
        EXPECT_EQ(Rating(stars, minimum + 2 * slack / 3 + 1), 1) << minimum;
        // Every win within the limit but on the very last move earns a star.
        EXPECT_EQ(Rating(stars, stars.maxStarCount - 1), 1) << minimum;
        EXPECT_GE(stars.maxStarCount - minimum, 6) << minimum;
    }
}

} // namespace
} // namespace LevelTools
