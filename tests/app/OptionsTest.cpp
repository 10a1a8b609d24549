/*
 * Checks how command line arguments become Options: the defaults, one run with many options set,
 * the help text, and a table of arguments that must be refused. ParseOptions returns either the
 * options or a message, and the tests take out the alternative they expect. For refused arguments
 * only a fragment of the message is compared, so its wording may change around that fragment.
 */
#include "app/runtime/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App {
namespace {

// Lets a test pass a braced list. The views point at string literals, which live as long as the
// program.
std::variant<Options, std::string> Parse(std::vector<std::string_view> arguments) { return ParseOptions(arguments); }

TEST(Options, DefaultsToAPortraitPhoneWindow) {
    // If parsing fails, the variant holds the message instead and std::get throws, which fails the
    // test.
    const Options options = std::get<Options>(Parse({}));
    EXPECT_FALSE(options.offscreen);
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_FLOAT_EQ(options.timeScale, 1.0f);
    // These are tested for being set at all, so none of them may be given a default value.
    EXPECT_FALSE(options.script || options.screenshot || options.dataDirectory || options.remoteConfig);
    EXPECT_FALSE(options.seed || options.frames);
    EXPECT_FALSE(options.mute || options.audioOut);
    EXPECT_FALSE(options.progression) << "the remote value, or the room, chooses";
}

TEST(Options, ReadsEveryOption) {
    // Switches without a value, such as --stats and --mute, stand directly before other options,
    // so one that swallowed the next argument would be noticed.
    const Options options = std::get<Options>(Parse({"--offscreen", "--size", "1080x1920", "--script", "run.txt",
                                                     "--screenshot", "end.png", "--data-dir", "/tmp/save",
                                                     "--remote-config", "remote.json", "--seed", "42", "--time-scale",
                                                     "2.5", "--frames", "600", "--stats", "--mute",
                                                     "--audio-out", "run.wav", "--progression", "Adventure"}));
    EXPECT_TRUE(options.offscreen);
    EXPECT_EQ(options.width, 1080);
    EXPECT_EQ(options.height, 1920);
    EXPECT_EQ(options.script, "run.txt");
    EXPECT_EQ(options.screenshot, "end.png");
    EXPECT_EQ(options.dataDirectory, "/tmp/save");
    EXPECT_EQ(options.remoteConfig, "remote.json");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_FLOAT_EQ(options.timeScale, 2.5f);
    EXPECT_EQ(options.frames, 600);
    EXPECT_TRUE(options.stats);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.audioOut, "run.wav");
    EXPECT_EQ(options.progression, ProgressionMap::ProgressionType::Adventure);
    // The value is accepted with a capital letter, as above, and in lower case, as here.
    EXPECT_EQ(std::get<Options>(Parse({"--progression", "room"})).progression, ProgressionMap::ProgressionType::Room);
}

TEST(Options, HelpListsEveryOption) {
    EXPECT_TRUE(std::get<Options>(Parse({"--help"})).help);
    const std::string help = HelpText();
    // The list is kept by hand, so a new option has to be added here to be checked. The last entry
    // is not an option but a word the help must also mention.
    for (const char* option : {"--offscreen", "--size", "--script", "--screenshot", "--data-dir", "--remote-config",
                               "--seed", "--progression", "--time-scale", "--frames", "--mute", "--audio-out", "--help",
                               "tap-object"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

struct BadArguments {
    std::vector<std::string_view> arguments;
    // A part of the expected message, enough to show that the right rule refused the argument.
    const char* complaint;
};

class OptionsRejects : public ::testing::TestWithParam<BadArguments> {};

TEST_P(OptionsRejects, WithAMessageNamingTheArgument) {
    // Calls ParseOptions directly, as the parameter already holds its arguments in a vector.
    const auto parsed = ParseOptions(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find(GetParam().complaint), std::string::npos) << std::get<std::string>(parsed);
}

// The sizes cover a missing height, a zero, a negative and a far too large number. The "nan" case
// matters because comparisons with it are false: a test for below 0 or above 100 would let it
// pass.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OptionsRejects,
    ::testing::Values(BadArguments{{"--size"}, "--size needs a value"}, BadArguments{{"--size", "540"}, "WxH"},
                      BadArguments{{"--size", "0x960"}, "WxH"}, BadArguments{{"--size", "540x-1"}, "WxH"},
                      BadArguments{{"--size", "99999x960"}, "WxH"}, BadArguments{{"--script"}, "--script needs"},
                      BadArguments{{"--audio-out"}, "--audio-out needs"},
                      BadArguments{{"--seed", "-3"}, "whole number"}, BadArguments{{"--time-scale", "fast"}, "0 to 100"},
                      BadArguments{{"--time-scale", "-1"}, "0 to 100"}, BadArguments{{"--time-scale", "nan"}, "0 to 100"},
                      BadArguments{{"--frames", "0"}, "above 0"}, BadArguments{{"--fullscreen"}, "unknown option"},
                      BadArguments{{"--progression"}, "--progression needs"},
                      BadArguments{{"--progression", "map"}, "adventure or room, not \"map\""}));

} // namespace
} // namespace App
