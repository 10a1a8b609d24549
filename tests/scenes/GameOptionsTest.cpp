/*
 * Feeds argument lists to ParseGameOptions and checks both outcomes: a filled GameOptions, or a
 * string saying why the list was refused. Accepted lists are compared field by field, and refused
 * ones run through a parameterised test that compares the whole message, so a change of wording
 * fails it.
 */
#include "scenes/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Huedeck {
namespace {

// The views don't own their text; the callers here pass string literals, which outlive the call.
std::variant<GameOptions, std::string> Parse(std::vector<std::string_view> arguments) {
    return ParseGameOptions(arguments);
}

TEST(GameOptionsTest, ReadsTheFoldersFilesAndSeed) {
    const auto parsed = Parse({"--data-dir", "/tmp/save", "--remote-config", "remote.json", "--content-dir", "content",
                               "--seed", "42", "--memory-save", "--progression", "ADVENTURE"});
    // An assertion rather than an expectation, since std::get on the other alternative would
    // throw.
    ASSERT_TRUE(std::holds_alternative<GameOptions>(parsed));
    const GameOptions& options = std::get<GameOptions>(parsed);
    EXPECT_EQ(options.dataDirectory, "/tmp/save");
    EXPECT_EQ(options.remoteConfigFile, "remote.json");
    EXPECT_EQ(options.contentDirectory, "content");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.memorySave);
    // The argument was written in capitals, so this also shows that the value's case doesn't
    // matter.
    EXPECT_EQ(options.progression, ProgressionMap::ProgressionType::Adventure);
}

TEST(GameOptionsTest, NoOptionsLeaveEveryDefault) {
    const auto parsed = Parse({});
    ASSERT_TRUE(std::holds_alternative<GameOptions>(parsed));
    EXPECT_TRUE(std::get<GameOptions>(parsed).dataDirectory.empty());
    EXPECT_FALSE(std::get<GameOptions>(parsed).memorySave);
    // Progression is an optional, so a run without the option can be told apart from one that
    // chose a value.
    EXPECT_FALSE(std::get<GameOptions>(parsed).progression);
}

struct RefusedCase {
    std::vector<std::string_view> arguments;
    std::string reason;
};

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionsTest, SayWhatIsWrong) {
    const auto parsed = Parse(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), GetParam().reason);
}

// A missing value and an empty one are refused differently: a lone --seed-style option needs a
// value, while an empty string counts as given but is no number, so its message ends right after
// "not ". The 12x case shows that leading digits alone aren't enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOptionsTest,
    ::testing::Values(RefusedCase{{"--levels", "3"}, "unknown option --levels"},
                      RefusedCase{{"--data-dir"}, "--data-dir needs a value"},
                      RefusedCase{{"--seed", "-1"}, "--seed needs a whole number from 0 up, not -1"},
                      RefusedCase{{"--seed", "12x"}, "--seed needs a whole number from 0 up, not 12x"},
                      RefusedCase{{"--seed", ""}, "--seed needs a whole number from 0 up, not "},
                      RefusedCase{{"--progression", "map"}, "--progression needs adventure or room, not map"},
                      RefusedCase{{"--progression"}, "--progression needs a value"}));

} // namespace
} // namespace Huedeck
