/*
 * Checks how the desktop ad network gets its configuration: outcome names, the timings in a JSON
 * file, and the app key. Bad input is meant to be survivable, so the tests look at the value that
 * comes back and also at the warnings captured in the log. The key can come from a flag, an
 * environment variable or the file, and the tests override that variable so the machine's own
 * setting cannot decide the result.
 */
#include "engine/services/DesktopAdSettings.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
namespace {

using PrefsTest::EnvironmentOverride;
using PrefsTest::TempDirectory;
using PrefsTest::WriteFile;

// Matching is exact: a capital letter or a trailing space is enough to give no outcome at all.
TEST(ParseAdOutcome, KnowsTheFourOutcomesByTheirLowerCaseNames) {
    EXPECT_EQ(ParseAdOutcome("finish"), AdOutcome::Finish);
    EXPECT_EQ(ParseAdOutcome("skip"), AdOutcome::Skip);
    EXPECT_EQ(ParseAdOutcome("fail"), AdOutcome::Fail);
    EXPECT_EQ(ParseAdOutcome("unavailable"), AdOutcome::Unavailable);
    for (const char* other : {"", "Finish", "off", "test", "finish "}) {
        EXPECT_FALSE(ParseAdOutcome(other)) << '"' << other << '"';
    }
}

TEST(IsWellFormedAdAppKey, TakesExactlyNineHexadecimalDigits) {
    for (const char* good : {"85460dcd5", "ABCDEF012", "000000000"}) EXPECT_TRUE(IsWellFormedAdAppKey(good)) << good;
    // The bad keys are one digit short, one digit long, hold a letter past f, or hold a space; the
    // last two have the right length.
    for (const char* bad : {"", "85460dcd", "85460dcd55", "85460dcdg", "85460 dcd"}) {
        EXPECT_FALSE(IsWellFormedAdAppKey(bad)) << '"' << bad << '"';
    }
}

TEST(DesktopAdSettings, ReadsTimingsFromTheFileAndKeepsDefaultsForBadOrMissingOnes) {
    const TempDirectory directory;
    const auto file = directory / "ad_network.json";
    // Each field is judged alone: 1.5 is taken although its neighbours are bad, and zero is a
    // valid duration. 1e300 fits a double but not a float, whose limit is about 3.4e38.
    WriteFile(file, R"({"videoLoadSeconds": 1.5, "videoSeconds": 0, "bannerLoadSeconds": -2,
                        "interstitialLoadSeconds": "soon", "initSeconds": 1e300})");
    const LogCapture log;
    const DesktopAdSettings settings = DesktopAdSettings::FromFile(file);
    // Comparing with a default-constructed object keeps this test valid when the default timings
    // change.
    const DesktopAdSettings defaults;
    EXPECT_FLOAT_EQ(settings.videoLoadSeconds, 1.5f);
    EXPECT_FLOAT_EQ(settings.videoSeconds, 0.0f);
    EXPECT_FLOAT_EQ(settings.bannerLoadSeconds, defaults.bannerLoadSeconds) << "negative seconds are refused";
    EXPECT_FLOAT_EQ(settings.interstitialLoadSeconds, defaults.interstitialLoadSeconds);
    EXPECT_FLOAT_EQ(settings.initSeconds, defaults.initSeconds) << "seconds beyond a float are refused";
    EXPECT_TRUE(log.Contains("\"initSeconds\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"bannerLoadSeconds\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"interstitialLoadSeconds\"", LogLevel::Warning));
}

TEST(DesktopAdSettings, AMissingOrBrokenFileGivesTheDefaults) {
    const TempDirectory directory;
    const auto broken = directory / "broken.json";
    // The unclosed array cannot be parsed, so this file exists but holds no usable settings.
    WriteFile(broken, "[1, 2");
    const LogCapture log;
    for (const auto& file : {directory / "missing.json", broken}) {
        const DesktopAdSettings settings = DesktopAdSettings::FromFile(file);
        EXPECT_FLOAT_EQ(settings.videoSeconds, DesktopAdSettings{}.videoSeconds) << file;
    }
    // Two files were read and one warning is expected, so a missing file is passed over without
    // this complaint.
    EXPECT_EQ(log.Count("does not hold a JSON object"), 1) << "only the broken file is worth a warning";
}

TEST(ResolveAdAppKey, PrefersTheFlagThenTheEnvironmentThenTheFile) {
    const TempDirectory directory;
    const auto file = directory / "ad_network.json";
    WriteFile(file, R"({"appKey": "0123abcde"})");
    {
        // The override lasts until the end of this block. With all three sources set the flag
        // wins, and an empty flag counts as not given.
        const EnvironmentOverride variable("HUEDECK_AD_APP_KEY", "fedcba987");
        EXPECT_EQ(ResolveAdAppKey("111111111", file), "111111111");
        EXPECT_EQ(ResolveAdAppKey("", file), "fedcba987");
    }
    const EnvironmentOverride unset("HUEDECK_AD_APP_KEY", std::nullopt);
    EXPECT_EQ(ResolveAdAppKey("", file), "0123abcde");
}

TEST(ResolveAdAppKey, WarnsOfAMissingOrMisshapenKeyButStillHandsOnWhatItFound) {
    // Without this, a key set on the machine running the test would be found before the missing
    // file matters.
    const EnvironmentOverride unset("HUEDECK_AD_APP_KEY", std::nullopt);
    const TempDirectory directory;
    {
        const LogCapture log;
        EXPECT_EQ(ResolveAdAppKey("", directory / "missing.json"), "");
        EXPECT_TRUE(log.Contains("No ad app key", LogLevel::Warning));
    }
    const LogCapture log;
    // The key is returned unchanged despite its shape, so a caller that needs a valid one has to
    // check it with IsWellFormedAdAppKey.
    EXPECT_EQ(ResolveAdAppKey("not-a-key", directory / "missing.json"), "not-a-key");
    EXPECT_TRUE(log.Contains("nine hexadecimal digits", LogLevel::Warning));
}

TEST(ResolveAdAppKey, TheShippedConfigurationHoldsAWellFormedKey) {
    const EnvironmentOverride unset("HUEDECK_AD_APP_KEY", std::nullopt);
    const LogCapture log;
    const std::string key = ResolveAdAppKey("", AdConfigFile(TestSupport::SourceContent()));
    EXPECT_TRUE(IsWellFormedAdAppKey(key)) << key;
    // The log must stay empty, so a warning while resolving fails the test even if the key looks
    // right.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace Engine
