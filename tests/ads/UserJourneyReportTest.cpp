/*
 * Checks the text form in which journey progress is stored: parsing it, writing it, and the padded
 * journey number.
 */
#include "ads/UserJourneyReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Numbers below 1 are raised to 1, while text that is no plain number gives no report at all.
// 4294967296 is 2 to the power 32 and must be refused, not wrapped round to 0.
TEST(UserJourneyReport, ReadsTheNumberBetweenTheFirstTwoUnderscoresAndWhetherItStarted) {
    struct Case {
        const char* text;
        std::optional<UserJourneyReport> expected;
    };
    for (const Case& c : {
             Case{"Journey_3_Started", UserJourneyReport{3, true}},
             Case{"Journey_12_Completed", UserJourneyReport{12, false}},
             Case{"Journey_7", UserJourneyReport{7, false}},
             Case{"Journey_0_Started", UserJourneyReport{1, true}},
             Case{"Journey_-2_Completed", UserJourneyReport{1, false}},
             Case{"Journey", std::nullopt},
             Case{"Journey__Started", std::nullopt},
             Case{"Journey_3x_Started", std::nullopt},
             Case{"Journey_ 3_Started", std::nullopt},
             Case{"Journey_4294967296_Started", std::nullopt},
         }) {
        const auto parsed = UserJourneyReport::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        // A refused text has no fields to compare, and reading them from an empty optional would
        // be undefined.
        if (!parsed) continue;
        EXPECT_EQ(parsed->journey, c.expected->journey) << c.text;
        EXPECT_EQ(parsed->started, c.expected->started) << c.text;
    }
}

TEST(UserJourneyReport, WritesTheStoredFormAndTheThreeDigitNumber) {
    EXPECT_EQ(UserJourneyReport::Started(3), "Journey_3_Started");
    EXPECT_EQ(UserJourneyReport::Completed(10), "Journey_10_Completed");
    EXPECT_EQ(JourneyNumberText(4), "004");
    EXPECT_EQ(JourneyNumberText(42), "042");
    // Three digits are a minimum width, so a longer number is not cut.
    EXPECT_EQ(JourneyNumberText(1234), "1234");
}

} // namespace
