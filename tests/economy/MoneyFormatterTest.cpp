/*
 * Checks how an amount is shortened to a few digits and a suffix. The number is divided until it
 * fits the digit limit, and each division moves one suffix on.
 */
#include "economy/MoneyFormatter.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

namespace Kiln::Economy {
namespace {

struct MoneyCase {
    int money;
    const char* text;
};

class DisplayTexts : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(DisplayTexts, UseTheDefaultSuffixesAndThreeDigits) {
    EXPECT_EQ(MoneyFormatter::FormatMoney(GetParam().money), GetParam().text);
}

// The suffix is chosen before rounding: 999999 is divided once to 999.999, which fits, and two
// decimals then make it 1000K and not 1M. Below 1000 the first suffix, a space, stays in the text.
INSTANTIATE_TEST_SUITE_P(MoneyFormatter, DisplayTexts,
                         ::testing::Values(MoneyCase{0, "0 "}, MoneyCase{7, "7 "}, MoneyCase{999, "999 "},
                                           MoneyCase{1000, "1K"}, MoneyCase{1500, "1.5K"},
                                           MoneyCase{1234567, "1.23M"}, MoneyCase{999999, "1000K"},
                                           // Halves round away from zero, as the display's number pattern does.
                                           MoneyCase{1125, "1.13K"}, MoneyCase{10050, "10.05K"},
                                           MoneyCase{100000, "100K"}, MoneyCase{1000000, "1M"},
                                           MoneyCase{INT_MAX, "2.15B"}, MoneyCase{-1500, "-1.5K"}));

TEST(MoneyFormatter, PastTheLastSuffixTheLastOneIsUsed) {
    constexpr std::array<char, 2> units = {'u', 'k'};
    EXPECT_EQ(MoneyFormatter::FormatMoney(5, units), "5u");
    // Two divisions by 1000 give 5, and the list has no third suffix, so its last one is used.
    EXPECT_EQ(MoneyFormatter::FormatMoney(5000000, units), "5k");
}

TEST(MoneyFormatter, AnEmptySuffixListMeansTheDefaultOne) {
    EXPECT_EQ(MoneyFormatter::FormatMoney(2500, {}), "2.5K");
}

TEST(MoneyFormatter, TheDigitLimitSetsTheDivider) {
    // Two digits make the divider 100, so 150 gives 1.5; one digit makes it 10, so 15 gives the
    // same.
    EXPECT_EQ(MoneyFormatter::FormatMoney(150, MoneyFormatter::DefaultSuffixes, 2), "1.5K");
    EXPECT_EQ(MoneyFormatter::FormatMoney(15, MoneyFormatter::DefaultSuffixes, 1), "1.5K");
}

TEST(MoneyFormatter, ALimitBelowOneDigitNeverFits) {
    EXPECT_EQ(MoneyFormatter::FormatMoney(5, MoneyFormatter::DefaultSuffixes, 0), "Error");
    EXPECT_EQ(MoneyFormatter::FormatMoney(0, MoneyFormatter::DefaultSuffixes, -2), "Error");
}

} // namespace
} // namespace Kiln::Economy
