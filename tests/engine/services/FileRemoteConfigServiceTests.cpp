/*
 * Checks remote configuration read from a local JSON file, and the scripted service that answers
 * on demand. Fetch reads the file once and then notifies Loaded, even if the file is absent or
 * unusable; getters then return the caller's fallback for whatever is missing or of the wrong
 * type. The tests subscribe before fetching, because the notification comes during Fetch. Captured
 * logs separate the quiet cases from those that deserve a warning.
 */
#include "engine/services/FileRemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/services/ScriptedRemoteConfigService.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using PrefsTest::EnvironmentOverride;
using PrefsTest::TempDirectory;
using PrefsTest::WriteFile;

// Fetches from a file holding the given text and counts Loaded notifications.
struct FetchedFile {
    // The order matters: the text must be on disk and the subscription in place before Fetch,
    // which does its work during the call.
    explicit FetchedFile(const std::string& text) : service(directory / "remote_config.json") {
        WriteFile(service.Path(), text);
        subscription = service.Loaded().Subscribe([this] { ++loadedCount; });
        service.Fetch();
    }
    // The directory is declared before the service because the service's path is built from it.
    // The subscription captures this object's address, so a FetchedFile has to stay where it was
    // constructed.
    TempDirectory directory;
    FileRemoteConfigService service;
    Subscription subscription;
    int loadedCount = 0;
};

// The fallbacks are values such as 60, -7 and true, so a getter that returned zero or false
// instead would be caught.
void ExpectEveryFallback(const RemoteConfigService& service) {
    EXPECT_FALSE(service.HasKey("LevelOrderV300"));
    EXPECT_EQ(service.GetString("LevelOrderV300", "keep"), "keep");
    EXPECT_EQ(service.GetInt("RateUsTimerDuration", 60), 60);
    EXPECT_EQ(service.GetLong("Big", -7), -7);
    EXPECT_FLOAT_EQ(service.GetFloat("LoseItButtonAppearingDelay", 2.5f), 2.5f);
    EXPECT_TRUE(service.GetBool("OnlyInGameInter", true));
}

TEST(FileRemoteConfigService, AbsentFileDeliversLoadedWithEveryFallback) {
    const TempDirectory directory;
    FileRemoteConfigService service(directory / "missing.json");
    int loadedCount = 0;
    const auto subscription = service.Loaded().Subscribe([&loadedCount] { ++loadedCount; });
    const LogCapture log;

    EXPECT_FALSE(service.IsLoaded());
    service.Fetch();

    EXPECT_EQ(loadedCount, 1);
    EXPECT_TRUE(service.IsLoaded());
    // Having no file is a normal state and not worth a warning, unlike the malformed files in the
    // next test.
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
    ExpectEveryFallback(service);
}

TEST(FileRemoteConfigService, MalformedFileWarnsNamingItAndDeliversEveryFallback) {
    // Some of these texts are valid JSON but not an object, such as the list and the bare number.
    // They are treated like the object that lacks its closing brace.
    for (const char* text : {"{\"RateUsTimerDuration\": 45", "[1, 2]", "42", "", "\"text\""}) {
        SCOPED_TRACE(text);
        // The capture has to exist before FetchedFile, whose constructor already does the fetch
        // that warns.
        const LogCapture log;
        const FetchedFile fetched(text);
        EXPECT_EQ(fetched.loadedCount, 1);
        EXPECT_TRUE(log.Contains(fetched.service.Path().string(), LogLevel::Warning));
        ExpectEveryFallback(fetched.service);
    }
}

// Valid syntax the parser still refuses (a number beyond a double) is
// named in the warning, not passed off as "not an object".
TEST(FileRemoteConfigService, ANumberBeyondADoubleIsNamedInTheWarning) {
    const LogCapture log;
    // The largest double is about 1.8e308, so 1e400 cannot be held. The whole file is then
    // refused: the valid 45 is lost too, and the timer reads its fallback of 60.
    const FetchedFile fetched("{\"RateUsTimerDuration\": 45, \"LoseItButtonAppearingDelay\": 1e400}");
    EXPECT_EQ(fetched.loadedCount, 1);
    EXPECT_TRUE(log.Contains("1e400", LogLevel::Warning));
    ExpectEveryFallback(fetched.service);
}

TEST(FileRemoteConfigService, UnreadablePathWarnsAndDeliversEveryFallback) {
    const TempDirectory directory;
    // The path given is the folder itself, which exists but cannot be read as a file. Loading
    // still completes, so nobody waits for it forever.
    FileRemoteConfigService service(directory.Path());
    const LogCapture log;
    service.Fetch();
    EXPECT_TRUE(service.IsLoaded());
    EXPECT_TRUE(log.Contains(directory.Path().string(), LogLevel::Warning));
    ExpectEveryFallback(service);
}

TEST(FileRemoteConfigService, ReadsEachTypeFromItsOwnJsonType) {
    const FetchedFile fetched(R"({"Order": "2,0,1", "Seconds": 45, "Negative": -3, "Big": 5000000000,
                                  "Delay": 1.25, "WholeDelay": 3, "Flag": false})");
    const auto& service = fetched.service;
    EXPECT_TRUE(service.HasKey("Order"));
    EXPECT_EQ(service.GetString("Order", ""), "2,0,1");
    EXPECT_EQ(service.GetInt("Seconds", 0), 45);
    EXPECT_EQ(service.GetInt("Negative", 0), -3);
    // Five billion is beyond a 32-bit integer, whose limit is 2147483647, so this value needs
    // GetLong.
    EXPECT_EQ(service.GetLong("Big", 0), 5000000000);
    EXPECT_EQ(service.GetLong("Seconds", 0), 45);
    EXPECT_FLOAT_EQ(service.GetFloat("Delay", 0.0f), 1.25f);
    // A whole number is accepted as a float; the reverse, a fraction read as an integer, is
    // refused in the next test.
    EXPECT_FLOAT_EQ(service.GetFloat("WholeDelay", 0.0f), 3.0f);
    EXPECT_FALSE(service.GetBool("Flag", true));
}

TEST(FileRemoteConfigService, WrongTypeReadsTheFallbackWithAWarningNamingTheKey) {
    const FetchedFile fetched(R"({"AString": "45", "AFraction": 1.5, "ANumber": 1, "ABool": true,
                                  "TooBig": 5000000000, "Huge": 1e300, "AList": [1, 2], "ANull": null})");
    const auto& service = fetched.service;
    // Created after the fetch, so the count at the end covers only the reads below.
    const LogCapture log;
    EXPECT_EQ(service.GetInt("AString", 7), 7);
    EXPECT_EQ(service.GetInt("AFraction", 7), 7);
    EXPECT_EQ(service.GetInt("ABool", 7), 7);
    // The same five billion that GetLong can read is refused here instead of being cut down to 32
    // bits.
    EXPECT_EQ(service.GetInt("TooBig", 7), 7);
    EXPECT_EQ(service.GetLong("AFraction", 7), 7);
    EXPECT_FLOAT_EQ(service.GetFloat("AString", 0.5f), 0.5f);
    // 1e300 is a valid double, so the file loads, but it does not fit a float and reading it gives
    // the fallback.
    EXPECT_FLOAT_EQ(service.GetFloat("Huge", 0.5f), 0.5f);
    EXPECT_TRUE(service.GetBool("ANumber", true));
    EXPECT_FALSE(service.GetBool("AString", false));
    EXPECT_EQ(service.GetString("ANumber", "keep"), "keep");
    EXPECT_EQ(service.GetString("AList", "keep"), "keep");
    EXPECT_EQ(service.GetString("ANull", "keep"), "keep");

    const std::vector<std::string> keys{"AString", "AFraction", "ABool", "TooBig", "Huge", "ANumber", "AList", "ANull"};
    for (const auto& key : keys) {
        EXPECT_TRUE(log.Contains("\"" + key + "\"", LogLevel::Warning)) << key;
    }
    // Eight keys give twelve warnings because AString is read three times and AFraction and
    // ANumber twice each; a repeated bad read warns again.
    EXPECT_EQ(log.Entries().size(), 12u) << "one warning per wrong read";
}

TEST(FileRemoteConfigService, SecondFetchNeitherRereadsNorNotifiesAgain) {
    FetchedFile fetched(R"({"Seconds": 45})");
    // The file now says 90, so reading 45 afterwards proves that the first fetch's values are
    // kept.
    WriteFile(fetched.service.Path(), R"({"Seconds": 90})");
    fetched.service.Fetch();
    EXPECT_EQ(fetched.loadedCount, 1);
    EXPECT_EQ(fetched.service.GetInt("Seconds", 0), 45);
}

TEST(FileRemoteConfigService, ResolvesFlagThenXdgConfigHomeThenHomeConfig) {
    const EnvironmentOverride home("HOME", "/home/player");
    {
        // This override ends with the block, before the loop below sets the same variable to other
        // values.
        const EnvironmentOverride xdg("XDG_CONFIG_HOME", "/xdg");
        EXPECT_EQ(FileRemoteConfigService::ResolvePath("/tmp/tuned.json"), "/tmp/tuned.json");
        EXPECT_EQ(FileRemoteConfigService::ResolvePath(), "/xdg/huedeck/remote_config.json");
    }
    // An unset, empty or relative XDG_CONFIG_HOME does not count, and each falls through to
    // .config under HOME.
    for (const std::optional<std::string>& xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                                 std::optional<std::string>("relative/config")}) {
        const EnvironmentOverride override("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(FileRemoteConfigService::ResolvePath(), "/home/player/.config/huedeck/remote_config.json");
    }
}

TEST(ScriptedRemoteConfigService, HeldBackValuesArriveOnlyWhenAnswered) {
    // The second argument holds the answer back, so Fetch alone neither loads the values nor
    // notifies.
    ScriptedRemoteConfigService service(nlohmann::json{{"Seconds", 45}}, false);
    int loadedCount = 0;
    const auto subscription = service.Loaded().Subscribe([&loadedCount] { ++loadedCount; });

    service.Fetch();
    EXPECT_FALSE(service.IsLoaded());
    EXPECT_EQ(loadedCount, 0);
    EXPECT_EQ(service.GetInt("Seconds", 0), 0) << "nothing is known before the answer";

    // Answer delivers the values for the fetch already made, and FetchCount stays at one.
    service.Answer();
    EXPECT_EQ(loadedCount, 1);
    EXPECT_EQ(service.GetInt("Seconds", 0), 45);
    EXPECT_EQ(service.FetchCount(), 1);
}

} // namespace
} // namespace Engine
