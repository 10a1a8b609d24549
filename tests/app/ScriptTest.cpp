/*
 * Checks ParseScript from both sides: text that parses into typed steps carrying their source
 * lines, and text that is refused. A good script gives steps whose variant is read back with
 * std::get; a bad one gives an error message and an empty step list. The refused lines come from a
 * table, so a further case needs only another BadLine entry.
 */
#include "app/runtime/Script.h"

#include <gtest/gtest.h>

#include <string>

namespace App {
namespace {

TEST(Script, ReadsEveryKindOfStepWithItsLine) {
    const ParsedScript script = ParseScript("# warm up\n"
                                            "wait 2.5\n"
                                            "\n"
                                            "tap 120 880.5\n"
                                            "  tap-object   Continue Button  \n"
                                            "screenshot /tmp/a file.png\r\n"
                                            "quit");
    ASSERT_TRUE(script.Ok()) << script.error;
    // This has to be an ASSERT, since the checks below index up to steps[4] and would read past a
    // shorter list.
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].line, 2);
    EXPECT_DOUBLE_EQ(std::get<WaitStep>(script.steps[0].step).seconds, 2.5);
    EXPECT_EQ(script.steps[1].line, 4);
    EXPECT_FLOAT_EQ(std::get<TapStep>(script.steps[1].step).x, 120.0f);
    EXPECT_FLOAT_EQ(std::get<TapStep>(script.steps[1].step).y, 880.5f);
    // Names and paths keep their inner spaces; the line's own ends are trimmed.
    EXPECT_EQ(std::get<TapObjectStep>(script.steps[2].step).name, "Continue Button");
    EXPECT_EQ(std::get<ScreenshotStep>(script.steps[3].step).path, "/tmp/a file.png");
    EXPECT_TRUE(std::holds_alternative<QuitStep>(script.steps[4].step));
    EXPECT_EQ(script.steps[4].line, 7);
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoSteps) {
    for (const char* text : {"", "\n\n", "# nothing\n   # at all"}) {
        const ParsedScript script = ParseScript(text);
        EXPECT_TRUE(script.Ok()) << text;
        EXPECT_TRUE(script.steps.empty()) << text;
    }
}

struct BadLine {
    const char* text;
    const char* complaint;
};

class ScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRejects, TheFirstBadLineWithItsNumberAndNoSteps) {
    const ParsedScript script = ParseScript(std::string("wait 1\n") + GetParam().text + "\nquit");
    EXPECT_FALSE(script.Ok());
    EXPECT_TRUE(script.steps.empty());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this prefix.
    EXPECT_EQ(script.error.rfind("line 2: ", 0), 0u) << script.error;
    EXPECT_NE(script.error.find(GetParam().complaint), std::string::npos) << script.error;
}

// 4e39 is above the largest float, about 3.4e38, and -1e300 is far below the lowest, so tap must
// refuse numbers that fit a double but not a float.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptRejects,
                         ::testing::Values(BadLine{"wait", "wait needs"}, BadLine{"wait -1", "wait needs"},
                                           BadLine{"wait soon", "wait needs"}, BadLine{"wait inf", "wait needs"},
                                           BadLine{"wait nan", "wait needs"}, BadLine{"tap 10", "tap needs"},
                                           BadLine{"tap 10 20 30", "tap needs"}, BadLine{"tap x 20", "tap needs"},
                                           BadLine{"tap 1 4e39", "tap needs"}, BadLine{"tap -1e300 5", "tap needs"},
                                           BadLine{"tap-object", "tap-object needs"},
                                           BadLine{"screenshot", "screenshot needs"}, BadLine{"quit now", "quit takes"},
                                           BadLine{"jump 1 2", "unknown step \"jump\""}));

} // namespace
} // namespace App
