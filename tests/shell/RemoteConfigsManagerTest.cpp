/*
 * Checks how values fetched from the remote configuration service reach the tunables, the level
 * assets and the room items. A manager fetches at its start and applies the keys in a fixed order
 * when the service answers, then sets isRemoteConfigLoaded. The fixture installs a scripted
 * service, builds a manager and steps the world; afterwards tests compare tunables, assets and
 * warnings. Tunables belong to a world, so a new world starts from the defaults, whereas the
 * levels and items belong to the fixture and keep their changes between launches of one test.
 */
#include "shell/RemoteConfigsManager.h"

#include "TunablesTestSupport.h"
#include "puzzle/LevelStarThresholds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/services/ScriptedRemoteConfigService.h"
#include "shell/ProgressionType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

using Engine::LogLevel;
using Engine::RemoteConfigService;
using Engine::ScriptedRemoteConfigService;
using Main::Scripts::GamePlay::LevelData;
using Main::Scripts::GlobalSettings::GlobalSettings;
using Journey = UserJourneyReporterTunables;
using nlohmann::json;

// The order a run starts with: position i plays level i. Tests use it to see which positions were
// left alone.
std::array<int, 50> IdentityOrder() {
    std::array<int, 50> order{};
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Records the keys in the order the manager first asks for them.
class KeyOrderService final : public Engine::JsonRemoteConfigService {
public:
    // Answers at once with an empty document, so one step of the world is enough for the manager
    // to go through its keys.
    void Fetch() override { Deliver(json::object()); }
    // The comma operator records the key first and then answers as if it were absent; the getters
    // below return their fallback in the same way.
    [[nodiscard]] bool HasKey(const std::string& key) const override { return Note(key), false; }
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& fallback) const override {
        return Note(key), fallback;
    }
    [[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override {
        return Note(key), fallback;
    }
    [[nodiscard]] float GetFloat(const std::string& key, float fallback) const override { return Note(key), fallback; }
    [[nodiscard]] bool GetBool(const std::string& key, bool fallback) const override { return Note(key), fallback; }

    // Mutable because the getters that record into it are const in the service interface.
    mutable std::vector<std::string> keys;

private:
    // Keeps the first request only, so asking HasKey and then a getter for the same key counts
    // once and the list shows the order of first use.
    void Note(const std::string& key) const {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
};

class RemoteConfigsManagerTest : public ::testing::Test {
protected:
    // Five levels make 0 to 4 the valid entries of a level order. Level i gets 30 + i, 20 + i, 10
    // + i and i, so a value landing on the wrong level shows. Each of the three items starts with
    // the stars 1 to 6 and no flag set.
    RemoteConfigsManagerTest() {
        // Five level assets, each with its own recognisable thresholds.
        for (int i = 0; i < 5; ++i) {
            LevelData level;
            level.maxStarCount = 30 + i;
            level.threeStarCount = 20 + i;
            level.twoStarCount = 10 + i;
            level.oneStarCount = i;
            levels->push_back(level);
        }
        for (int i = 0; i < 3; ++i) {
            items.push_back(std::make_shared<Main::Scripts::ItemUpgradeData>(
                Main::Scripts::ItemUpgradeData{{1, 2, 3, 4, 5, 6}, {false, false, false, false, false, false}}));
        }
    }
    // The service registry is shared by all tests, so an installed service would reach the next
    // one. This body runs before the members are destroyed, so the service goes while the worlds
    // still exist.
    ~RemoteConfigsManagerTest() override { Engine::Services::Remove<RemoteConfigService>(); }

    // A manager as the splash scene holds it, wired to the level and item assets.
    RemoteConfigsManager& MakeManager() { return MakeManager(world); }
    // Only wires the objects. The manager does its work at its start, on the next step of the
    // world, so a test can still install a service or change tunables in between.
    RemoteConfigsManager& MakeManager(Engine::World& in) {
        Engine::GameObject& object = in.CreateObject("RemoteConfigs");
        auto& levelSettings = object.AddComponent<LevelSettingsRemote>();
        levelSettings.levelDataList = std::make_shared<Main::Scripts::GamePlay::LevelStarThresholds>(levels);
        auto& manager = object.AddComponent<RemoteConfigsManager>();
        manager.levelSettingsRemote = &levelSettings;
        manager.itemData.assign(items.begin(), items.end());
        return manager;
    }

    // Installs a service holding the values and lets a manager start and apply them.
    void Apply(json values) {
        // Has to be in place before the step below, because the manager looks for it at its start.
        // Without a second argument the scripted service answers as soon as it is asked.
        Engine::Services::Set<RemoteConfigService>(std::make_unique<ScriptedRemoteConfigService>(std::move(values)));
        MakeManager();
        world.Step();
        // A failed ASSERT leaves only this helper and not the calling test, which goes on with its
        // own checks.
        ASSERT_TRUE(Values().isRemoteConfigLoaded);
    }

    // Applies the values as a fresh launch would, in a world of its own
    // (whose run starts from the defaults, then `prepare`), so one test can
    // try many values. The launch stays until the next one.
    void ApplyAsNewLaunch(json values, const std::function<void(Engine::World&)>& prepare = {}) {
        // Ends the previous launch while the service its manager used is still installed; Set
        // replaces that service further down. This also means two launches never exist side by
        // side.
        launch.reset();
        launch = std::make_unique<Engine::World>();
        // Runs before the manager is created, so whatever it sets counts as the state the remote
        // values meet.
        if (prepare) prepare(*launch);
        Engine::Services::Set<RemoteConfigService>(std::make_unique<ScriptedRemoteConfigService>(std::move(values)));
        MakeManager(*launch);
        launch->Step();
        ASSERT_TRUE(Values().isRemoteConfigLoaded);
    }

    // The run the values were last applied to, and its tunables.
    [[nodiscard]] Engine::World& Applied() { return launch ? *launch : world; }
    [[nodiscard]] GlobalSettings& Settings() { return GlobalSettings::Of(Applied()); }
    [[nodiscard]] Journey& Journeys() { return Journey::Of(Applied()); }
    [[nodiscard]] RemoteConfigsValues& Values() { return RemoteConfigsValues::Of(Applied()); }
    [[nodiscard]] ProgressionMap::ItemPrefKeysTunables& Bonus() { return ProgressionMap::ItemPrefKeysTunables::Of(Applied()); }
    [[nodiscard]] OutOfStarUITunables& OutOfStar() { return OutOfStarUITunables::Of(Applied()); }
    // Returns a reference so that tests can set the switch as well as read it.
    [[nodiscard]] bool& DebugUser() { return Kiln::UI::UIManagerTunables::Of(Applied()).IsEnabledDebugUser; }

    std::shared_ptr<std::vector<LevelData>> levels = std::make_shared<std::vector<LevelData>>();
    std::vector<std::shared_ptr<Main::Scripts::ItemUpgradeData>> items;
    // Must stay declared before defaults, which copies the tunables out of this world before any
    // test changes them.
    Engine::World world;
    // What a run starts from.
    const ShellTest::TunableValues defaults = ShellTest::CopyOf(ShellTest::RemoteTunables(world));
    // Empty until ApplyAsNewLaunch runs. From then on Applied and the accessors built on it look
    // at this world instead of the member world.
    std::unique_ptr<Engine::World> launch;
};

TEST(RemoteConfigsManager, OwnTunablesStartAtTheirDefaults) {
    // No manager and no service are created, so these numbers come from the tunables alone.
    Engine::World world;
    const RemoteConfigsValues& values = RemoteConfigsValues::Of(world);
    EXPECT_FLOAT_EQ(values.LoseItButtonAppearingDelay, 2.0f);
    EXPECT_EQ(values.OutOfStarEarnedStar, 3);
    EXPECT_EQ(values.BonusLevelEarnedStar, 3);
    EXPECT_EQ(values.BonusLevelMultiplierEarnedStar, 3);
    EXPECT_TRUE(values.OutOfStarPromptCanAppearOnFirst);
    EXPECT_FALSE(values.isRemoteConfigLoaded);
}

TEST_F(RemoteConfigsManagerTest, WithoutRemoteValuesOnlyTheTwoTimersAndTheDebugSwitchChange) {
    // Set to true so that falling back to false is a visible change.
    DebugUser() = true;
    // Taken after the line above and before Apply, so it holds the state the manager meets. The
    // numbers in std::get follow the order of ShellTest::RemoteTunables; adding a tunable in its
    // middle shifts them here and in the other tests.
    auto expected = ShellTest::CopyOf(ShellTest::RemoteTunables(Applied()));
    std::get<0>(expected) = false;  // IsEnabledDebugUser falls back to false
    std::get<4>(expected) = 60;     // RateUsTimerDuration falls back to 60
    std::get<5>(expected) = 60;     // FirstInterTimerDuration falls back to 60
    std::get<24>(expected) = true;  // isRemoteConfigLoaded

    const Engine::LogCapture log;
    Apply(json::object());

    EXPECT_TRUE(ShellTest::CopyOf(ShellTest::RemoteTunables(Applied())) == expected);
    // The empty text matches any entry, so this rules out every warning: an absent key is normal
    // and not worth one.
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

TEST_F(RemoteConfigsManagerTest, EachScalarKeyOverwritesItsTunable) {
    // The tunable is a function because it is read twice, before and after Apply. Returning json
    // lets bools, integers and floats be compared in one table.
    struct Case {
        const char* key;
        json value;
        std::function<json()> tunable;
    };
    // Key and field names do not always match: InterRequirementDeckCount sets InterDeckCount, for
    // example. The delay of 3.5 has an exact float value, so it still equals the json number after
    // being stored as a float.
    const std::vector<Case> cases{
        {"EnableDebugUser", true, [this] { return DebugUser(); }},
        {"ResetMinimumSeconds", 15, [this] { return Journeys().ResetMinimumSeconds; }},
        {"RateUsTimerDuration", 45, [this] { return Journeys().RateUsTimerDuration; }},
        {"FirstInterTimerDuration", 90, [this] { return Journeys().FirstInterTimerDuration; }},
        {"OnlyLevelEndInter", true, [this] { return Journeys().OnlyLevelEndInter; }},
        {"InterRequirementClickCount", 7, [this] { return Journeys().InterClickCount; }},
        {"InterRequirementDeckCount", 3, [this] { return Journeys().InterDeckCount; }},
        {"InterClickRequirementActivate", false, [this] { return Journeys().IsClickCountActivate; }},
        {"InterDeckRequirementActivate", true, [this] { return Journeys().IsDeckCountActivate; }},
        {"FirstInterStartLevel", 9, [this] { return Journeys().FirstInterStartLevel; }},
        {"RateUsStartLevel", 6, [this] { return Journeys().RateUsStartLevel; }},
        {"OnlyInGameInter", false, [this] { return Journeys().OnlyInGameInter; }},
        {"BonusLevelFrequency", 4, [this] { return Bonus().BonusLevelFrequency; }},
        {"BonusLevelFirstAppearing", 8, [this] { return Bonus().BonusLevelFirstAppearing; }},
        {"BonusLevelMultiplierEarnedStar", 5, [this] { return Values().BonusLevelMultiplierEarnedStar; }},
        {"OutOfStarPromptFrequency", 11, [this] { return OutOfStar().OutOfStarPromptFrequency; }},
        {"OutOfStarPromptClickFrequency", 12, [this] { return OutOfStar().OutOfStarPromptClickFrequency; }},
        {"OutOfStarPromptCanAppearOnFirst", false, [this] { return Values().OutOfStarPromptCanAppearOnFirst; }},
        {"OutOfStarEarnedStar", 13, [this] { return Values().OutOfStarEarnedStar; }},
        {"BonusLevelEarnedStar", 14, [this] { return Values().BonusLevelEarnedStar; }},
        {"LoseItButtonAppearingDelay", 3.5, [this] { return Values().LoseItButtonAppearingDelay; }},
    };
    json values = json::object();
    for (const Case& c : cases) {
        // A value equal to the default would pass even if its key were ignored.
        ASSERT_NE(c.tunable(), c.value) << c.key << " must differ from its default to show a change";
        values[c.key] = c.value;
    }

    Apply(values);

    for (const Case& c : cases) EXPECT_EQ(c.tunable(), c.value) << c.key;
}

TEST_F(RemoteConfigsManagerTest, KeysAreReadInTheirFixedOrder) {
    auto service = std::make_unique<KeyOrderService>();
    // Taken before the pointer is moved into the registry. The registry then owns the service
    // until the fixture removes it, so the reference holds for the whole test.
    const KeyOrderService& recorder = *service;
    Engine::Services::Set<RemoteConfigService>(std::move(service));
    MakeManager();
    // The service claims to have no key, yet each one must still be asked for; a key skipped on an
    // empty document would be missing from the list below.
    world.Step();

    const std::vector<std::string> expected{
        "EnableDebugUser", "ResetMinimumSeconds", "LevelOrderV300", "RoomItemData", "LevelSettingsV300",
        "RateUsTimerDuration", "FirstInterTimerDuration", "RegularInterTimerDurationArray", "OnlyLevelEndInter",
        "InterRequirementClickCount", "InterRequirementDeckCount", "InterClickRequirementActivate",
        "InterDeckRequirementActivate", "FirstInterStartLevel", "RateUsStartLevel", "OnlyInGameInter",
        "BonusLevelFrequency", "BonusLevelFirstAppearing", "BonusLevelMultiplierEarnedStar",
        "OutOfStarPromptFrequency", "OutOfStarPromptClickFrequency", "OutOfStarPromptCanAppearOnFirst",
        "OutOfStarEarnedStar", "BonusLevelEarnedStar", "LoseItButtonAppearingDelay", "ProgressionType"};
    EXPECT_EQ(recorder.keys, expected);
    EXPECT_TRUE(Values().isRemoteConfigLoaded) << "set only after the last key";
}

TEST_F(RemoteConfigsManagerTest, WrongTypesKeepTheCurrentValueWithAWarningNamingTheKey) {
    // Neither the default of 30 nor the fallback of 60, so finding 33 afterwards proves that the
    // current value was kept.
    Journeys().RateUsTimerDuration = 33;
    DebugUser() = true;
    auto expected = ShellTest::CopyOf(ShellTest::RemoteTunables(Applied()));
    std::get<24>(expected) = true;  // isRemoteConfigLoaded
    // Each value has the wrong kind for its key: text for a number or a bool, a fraction or
    // 3000000000 for a 32-bit integer, 1 for a bool. The null counts as a present value of the
    // wrong type and not as an absent key.
    const json values{{"EnableDebugUser", "yes"},         {"ResetMinimumSeconds", 1.5},
                      {"RateUsTimerDuration", "45"},      {"FirstInterTimerDuration", false},
                      {"OnlyLevelEndInter", 1},           {"InterRequirementClickCount", json::array()},
                      {"BonusLevelFrequency", 3000000000}, {"LoseItButtonAppearingDelay", "2.5"},
                      {"OutOfStarPromptCanAppearOnFirst", nullptr}};
    const Engine::LogCapture log;

    Apply(values);

    EXPECT_TRUE(ShellTest::CopyOf(ShellTest::RemoteTunables(Applied())) == expected)
        << "a wrong type keeps the current value, also where an absent key has a fixed fallback";
    // One warning naming each key is required, so no wrong value may be dropped silently.
    for (const auto& [key, value] : values.items()) EXPECT_TRUE(log.Contains(key, LogLevel::Warning)) << key;
}

// The remote key picks the meta scene's progression for every player; a
// value it cannot read keeps the room with a warning, and a progression the
// command line chose for this run stays whatever the key says.
TEST_F(RemoteConfigsManagerTest, ProgressionTypeIsReadUnlessTheCommandLineChose) {
    using ProgressionMap::ProgressionTunables;
    using ProgressionMap::ProgressionType;
    // The name is accepted with a small or a capital first letter. The number 0 is not taken as an
    // enumeration value and warns. In the last row the key holds a readable value, but the choice
    // made for the run wins, and that is no reason to warn.
    const struct {
        json values;
        bool chosenForRun;
        ProgressionType expected;
        bool warns;
    } cases[] = {
        {json::object(), false, ProgressionType::Room, false},
        {{{"ProgressionType", "adventure"}}, false, ProgressionType::Adventure, false},
        {{{"ProgressionType", "Adventure"}}, false, ProgressionType::Adventure, false},
        {{{"ProgressionType", "room"}}, false, ProgressionType::Room, false},
        {{{"ProgressionType", "map"}}, false, ProgressionType::Room, true},
        {{{"ProgressionType", 0}}, false, ProgressionType::Room, true},
        {{{"ProgressionType", "adventure"}}, true, ProgressionType::Room, false},
    };
    for (const auto& c : cases) {
        const Engine::LogCapture log;
        // The choice must be set before the manager starts. Each case gets its own world, so an
        // Adventure from one row cannot carry over to the next.
        ApplyAsNewLaunch(c.values, [&c](Engine::World& run) { ProgressionTunables::Of(run).chosenForRun = c.chosenForRun; });
        EXPECT_EQ(ProgressionTunables::Of(Applied()).progressionType, c.expected) << c.values.dump();
        EXPECT_EQ(log.Contains("ProgressionType", LogLevel::Warning), c.warns) << c.values.dump();
    }
}

// A decline button shown before its prompt opened is no delay; the value
// is refused like a wrong type.
TEST_F(RemoteConfigsManagerTest, ANegativeDelayKeepsTheCurrentValueWithAWarning) {
    const Engine::LogCapture log;
    // A well-formed number, so it passes the type check and is refused only for being below zero.
    // The default of 2 seconds stays.
    Apply(json{{"LoseItButtonAppearingDelay", -1.5}});
    EXPECT_FLOAT_EQ(Values().LoseItButtonAppearingDelay, 2.0f);
    EXPECT_TRUE(log.Contains("\"LoseItButtonAppearingDelay\"", LogLevel::Warning));

    // Zero is the lowest delay accepted.
    ApplyAsNewLaunch(json{{"LoseItButtonAppearingDelay", 0.0}});
    EXPECT_FLOAT_EQ(Values().LoseItButtonAppearingDelay, 0.0f) << "no delay at all is a delay";
}

TEST_F(RemoteConfigsManagerTest, LevelOrderIsCopiedInPlaceFromTheFirstPosition) {
    // The expected positions may reach past the list: "1,0" changes two, and the 2 and 3 after
    // them are the old values.
    struct Case {
        const char* text;
        std::vector<int> firstPositions;
    };
    // Spaces around a number and a leading sign are accepted, and -0 counts as 0. The second text
    // sets three positions, so the fourth still holds 3.
    const std::vector<Case> cases{
        {"1,0", {1, 0, 2, 3}},
        {" 3 , +4,-0", {3, 4, 0, 3}},
        {"4,3,2,1,0", {4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ApplyAsNewLaunch(json{{"LevelOrderV300", c.text}});

        const auto& order = Settings().LevelOrder;
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + c.firstPositions.size()), c.firstPositions);
        const auto changed = static_cast<std::ptrdiff_t>(c.firstPositions.size());
        // The array returned by IdentityOrder is a temporary that lives until the end of this
        // statement, long enough for the comparison.
        EXPECT_TRUE(std::equal(order.begin() + changed, order.end(), IdentityOrder().begin() + changed))
            << "positions beyond the list keep their values";
    }
}

// Guard: an order that would make the level builder index a level that does
// not exist is rejected whole, keeping the previous order.
TEST_F(RemoteConfigsManagerTest, UnplayableLevelOrderIsRejectedWholeWithAWarningNamingKeyAndValue) {
    std::string badInFirstFifty;
    // Sixty entries, valid except for the 5 at index 49, the last position that is used. With five
    // levels the highest valid entry is 4, so the check has to reach the end of the first fifty.
    for (int i = 0; i < 60; ++i) badInFirstFifty += (i == 0 ? "" : ",") + std::to_string(i == 49 ? 5 : i % 5);
    // Some texts do not parse at all, while "2,5" and "0,-1" parse but name a level that does not
    // exist. Both kinds must be refused in the same way.
    const std::vector<std::string> texts{"1,x,3", "", "1,2,", "1,,2", "2,5", "0,-1", "2147483648", "1.5", badInFirstFifty};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::array<int, 50> previous = IdentityOrder();
        // With a 4 in front, a partly applied "1,x,3" would show as a 1 here, and a reset to the
        // default order as a 0.
        previous[0] = 4;  // a previous order that must survive
        const Engine::LogCapture log;
        ApplyAsNewLaunch(json{{"LevelOrderV300", text}}, [&previous](Engine::World& run) { GlobalSettings::Of(run).LevelOrder = previous; });

        EXPECT_EQ(Settings().LevelOrder, previous);
        // Exactly one warning and nothing else. ASSERT is needed because front on an empty list is
        // undefined.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries().front().level, LogLevel::Warning);
        // The warning quotes the rejected text unchanged, so the bad value can be recognised from
        // the log.
        EXPECT_NE(log.Entries().front().text.find("\"LevelOrderV300\" = \"" + text + "\""), std::string::npos)
            << log.Entries().front().text;
    }
}

TEST_F(RemoteConfigsManagerTest, ALevelOrderLongerThanFiftyAppliesItsFirstFiftyAndIgnoresTheRest) {
    // Sixty entries; the ten past the order's end would not even name a level.
    std::string sixty;
    std::array<int, 50> expected{};
    for (int i = 0; i < 60; ++i) {
        // The used part repeats 0, 3, 1, 4, 2, all valid for five levels. The tail holds 99, which
        // would get the whole order rejected if it were checked as well.
        const int value = i < 50 ? (i * 3) % 5 : 99;
        if (i < 50) expected[static_cast<std::size_t>(i)] = value;
        sixty += (i == 0 ? "" : ",") + std::to_string(value);
    }
    const Engine::LogCapture log;
    ApplyAsNewLaunch(json{{"LevelOrderV300", sixty}});

    EXPECT_EQ(Settings().LevelOrder, expected);
    EXPECT_TRUE(log.Contains("LevelOrderV300", LogLevel::Warning)) << "the ignored tail is reported";
}

TEST_F(RemoteConfigsManagerTest, LevelOrderWithoutKnownLevelAssetsMayNameAnyOfTheFiftyPositions) {
    Engine::Services::Set<RemoteConfigService>(
        std::make_unique<ScriptedRemoteConfigService>(json{{"LevelOrderV300", "49,48"}}));
    // Added bare, without level settings or items. With no level count to check against, the fifty
    // positions are the limit, so 49 is accepted although the fixture has only five levels.
    world.CreateObject("RemoteConfigs").AddComponent<RemoteConfigsManager>();
    world.Step();
    EXPECT_EQ(Settings().LevelOrder[0], 49);
    EXPECT_EQ(Settings().LevelOrder[1], 48);
}

TEST_F(RemoteConfigsManagerTest, RegularInterTimerListReplacesTheArrayWithItsOwnLength) {
    Apply(json{{"RegularInterTimerDurationArray", "45,90"}});
    // This tunable is a vector, so its length follows the list and nothing of the old array stays
    // behind the two new values. LevelOrder, a fixed array, keeps its tail instead.
    EXPECT_EQ(Journeys().RegularInterTimerDuration, (std::vector<int>{45, 90}));
}

TEST_F(RemoteConfigsManagerTest, RegularInterTimerListThatDoesNotParseKeepsTheArray) {
    // Differs from what a run starts with, so a reset to the defaults cannot pass for keeping the
    // array.
    Journeys().RegularInterTimerDuration = {20, 40};
    const Engine::LogCapture log;
    Apply(json{{"RegularInterTimerDurationArray", "45,,90"}});
    EXPECT_EQ(Journeys().RegularInterTimerDuration, (std::vector<int>{20, 40}));
    EXPECT_TRUE(log.Contains("\"RegularInterTimerDurationArray\"", LogLevel::Warning));
}

TEST(RemoteConfigsManagerLists, ParsesDecimalIntegersSeparatedByCommas) {
    using List = std::optional<std::vector<int>>;
    // One bad part makes the whole text fail with nullopt instead of giving a shorter list. White
    // space is allowed around a number but not inside it or after its sign, and an empty part is
    // an error. The 32-bit limits parse, 2147483648 is one too many, and the last text is too long
    // even for 64 bits.
    const std::vector<std::pair<std::string, List>> cases{
        {"2,0,1", std::vector<int>{2, 0, 1}},
        {"7", std::vector<int>{7}},
        {" 1 ,\t2 , 3\n", std::vector<int>{1, 2, 3}},
        {"+5,-5", std::vector<int>{5, -5}},
        {"-2147483648,2147483647", std::vector<int>{INT32_MIN, INT32_MAX}},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1,", std::nullopt},
        {",1", std::nullopt},
        {"1,,2", std::nullopt},
        {"1,x,3", std::nullopt},
        {"1 2", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(RemoteConfigsManager::IdleStringPricesToIntPrices(text), expected) << '"' << text << '"';
    }
}

TEST_F(RemoteConfigsManagerTest, RoomItemDataReplacesTheTableAndTheItemAssetsByPosition) {
    // Four entries for three items: the fourth reaches only the table in the settings. An entry
    // with two empty lists is valid and empties its item. The document's isRw ends up in isOnlyRw.
    const std::string document = R"({"items":[{"requiredStars":[2,3,4],"isRw":[false,false,true]},
                                              {"requiredStars":[9],"isRw":[true]},
                                              {"requiredStars":[],"isRw":[]},
                                              {"requiredStars":[1],"isRw":[false]}]})";
    Apply(json{{"RoomItemData", document}});

    ASSERT_EQ(Settings().DefaultItemHolder.items.size(), 4u);
    EXPECT_EQ(Settings().DefaultItemHolder.items[1].requiredStars, (std::vector<int>{9}));
    EXPECT_EQ(items[0]->requiredStars, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(items[0]->isOnlyRw, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(items[1]->isOnlyRw, (std::vector<bool>{true}));
    EXPECT_TRUE(items[2]->requiredStars.empty());
}

TEST_F(RemoteConfigsManagerTest, RoomItemDataWithFewerEntriesUpdatesTheFirstItemsAndWarns) {
    const Engine::LogCapture log;
    Apply(json{{"RoomItemData", R"({"items":[{"requiredStars":[5],"isRw":[true]}]})"}});

    // The table takes the length of the document, but the second and third items have no entry and
    // keep their six stars.
    EXPECT_EQ(Settings().DefaultItemHolder.items.size(), 1u);
    EXPECT_EQ(items[0]->requiredStars, (std::vector<int>{5}));
    EXPECT_EQ(items[1]->requiredStars, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(items[2]->requiredStars, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(log.Contains("\"RoomItemData\"", LogLevel::Warning));
}

TEST_F(RemoteConfigsManagerTest, MalformedRoomItemDataChangesNothingAndWarnsNamingTheKey) {
    // Covers broken JSON, a wrong outer shape, wrong element types, a negative and a fractional
    // star count, and a missing list. In one document a good entry comes before the bad one, so
    // nothing may be written until all entries are checked. 1e400 is beyond the range of a double
    // and spoils the document even in a field that is not used.
    const std::vector<std::string> documents{
        R"({"items":[{"requiredStars":[2,3],"isRw":[false)",
        R"([{"requiredStars":[2],"isRw":[false]}])",
        R"({"things":[]})",
        R"({"items":{"requiredStars":[2],"isRw":[false]}})",
        R"({"items":[{"requiredStars":[2,"3"],"isRw":[false,false]}]})",
        R"({"items":[{"requiredStars":[2,-1],"isRw":[false,false]}]})",
        R"({"items":[{"requiredStars":[2.5],"isRw":[false]}]})",
        R"({"items":[{"requiredStars":[2],"isRw":[0]}]})",
        R"({"items":[{"requiredStars":[2]}]})",
        R"({"items":[{"requiredStars":[2],"isRw":[false]}, 7]})",
        R"({"items":[{"requiredStars":[1e400],"isRw":[false]}]})",
        R"({"items":[{"requiredStars":[2],"isRw":[false]}],"note":-1e400})",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        const Engine::LogCapture log;
        ApplyAsNewLaunch(json{{"RoomItemData", document}});

        // Index 3 is the item table. The copy comes from the fixture's world, but every new world
        // starts with the same table.
        EXPECT_EQ(Settings().DefaultItemHolder, std::get<3>(defaults));
        // The items are shared by all launches of this test, so a change slipped in by one
        // document would still show in the later rounds.
        EXPECT_EQ(items[0]->requiredStars, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(log.Contains("\"RoomItemData\"", LogLevel::Warning));
    }
}

TEST_F(RemoteConfigsManagerTest, LevelSettingsWithThreeEntriesChangeOnlyTheFirstThreeLevels) {
    const std::string document = R"({"levelDataSettingsList":[
        {"levelNo":7,"maxStarCount":20,"threeStarCount":8,"twoStarCount":12,"oneStarCount":16},
        {"levelNo":0,"maxStarCount":21,"threeStarCount":9,"twoStarCount":13,"oneStarCount":17},
        {"maxStarCount":22,"threeStarCount":10,"twoStarCount":14,"oneStarCount":18}]})";
    // A copy of the levels themselves and not of the pointer, because Apply changes the shared
    // vector in place.
    const std::vector<LevelData> before = *levels;
    Apply(json{{"LevelSettingsV300", document}});

    // Entry i carries 20 + i, 8 + i, 12 + i and 16 + i, none of which equals what level i held
    // before, so each check proves a write.
    for (int i = 0; i < 3; ++i) {
        const LevelData& level = (*levels)[i];
        EXPECT_EQ(level.maxStarCount, 20 + i) << "entries apply by position, levelNo is ignored";
        EXPECT_EQ(level.threeStarCount, 8 + i);
        EXPECT_EQ(level.twoStarCount, 12 + i);
        EXPECT_EQ(level.oneStarCount, 16 + i);
    }
    EXPECT_EQ((*levels)[3], before[3]);
    EXPECT_EQ((*levels)[4], before[4]);
}

TEST_F(RemoteConfigsManagerTest, MalformedLevelSettingsChangeNoLevelAndWarnNamingTheKey) {
    // The fourth document has a valid first entry and a negative count in the second. Level 0 must
    // stay unchanged too, so the whole list is checked before the first write. The last one has an
    // empty list and fails only for the number outside it.
    const std::vector<std::string> documents{
        R"({"levelDataSettingsList":[)",
        R"({"levelDataSettings":[]})",
        R"({"levelDataSettingsList":[{"maxStarCount":20,"threeStarCount":8,"twoStarCount":12}]})",
        R"({"levelDataSettingsList":[{"maxStarCount":20,"threeStarCount":8,"twoStarCount":12,"oneStarCount":16},
                                     {"maxStarCount":-3,"threeStarCount":8,"twoStarCount":12,"oneStarCount":16}]})",
        R"({"levelDataSettingsList":[{"maxStarCount":"20","threeStarCount":8,"twoStarCount":12,"oneStarCount":16}]})",
        R"({"levelDataSettingsList":[null]})",
        R"({"levelDataSettingsList":[{"maxStarCount":1e400,"threeStarCount":8,"twoStarCount":12,"oneStarCount":16}]})",
        R"({"levelDataSettingsList":[],"levelNo":1e400})",
    };
    const std::vector<LevelData> before = *levels;
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        const Engine::LogCapture log;
        ApplyAsNewLaunch(json{{"LevelSettingsV300", document}});

        // Compares all five levels with the state before the first document, so a change made in
        // any round is caught.
        EXPECT_EQ(*levels, before);
        EXPECT_TRUE(log.Contains("\"LevelSettingsV300\"", LogLevel::Warning));
    }
}

TEST_F(RemoteConfigsManagerTest, ABadDocumentDoesNotStopTheKeysAfterIt) {
    const Engine::LogCapture log;
    // Both broken documents are read before the two plain numbers, as KeysAreReadInTheirFixedOrder
    // shows, so an early return would leave those numbers at their defaults.
    Apply(json{{"LevelSettingsV300", "{broken"}, {"RoomItemData", "[]"}, {"RateUsTimerDuration", 41},
               {"LoseItButtonAppearingDelay", 1.0}});
    EXPECT_EQ(Journeys().RateUsTimerDuration, 41);
    EXPECT_FLOAT_EQ(Values().LoseItButtonAppearingDelay, 1.0f);
    // One report for each broken document and none for the two numbers.
    EXPECT_EQ(log.Count("could not be applied"), 2);
}

TEST_F(RemoteConfigsManagerTest, WaitsForTheServiceAndAppliesWhenItAnswers) {
    // The false makes the service hold its answer back until Answer is called.
    auto service = std::make_unique<ScriptedRemoteConfigService>(json{{"RateUsTimerDuration", 45}}, false);
    ScriptedRemoteConfigService& remote = *service;
    Engine::Services::Set<RemoteConfigService>(std::move(service));
    MakeManager();
    // Runs many frames, so a manager that asked again on each update would push the fetch count
    // above one.
    world.RunFor(1.0f);
    EXPECT_EQ(remote.FetchCount(), 1) << "the manager asks once, at its start";
    EXPECT_FALSE(Values().isRemoteConfigLoaded);
    // Still the default of 30. The fallback of 60 belongs to an answer that lacks the key and must
    // not be used while waiting.
    EXPECT_EQ(Journeys().RateUsTimerDuration, 30);

    // No step follows before the checks, so the values have to be applied within the answer
    // itself.
    remote.Answer();
    EXPECT_TRUE(Values().isRemoteConfigLoaded);
    EXPECT_EQ(Journeys().RateUsTimerDuration, 45);
}

TEST_F(RemoteConfigsManagerTest, ValuesThatArrivedBeforeTheManagerAreAppliedAtItsStart) {
    auto service = std::make_unique<ScriptedRemoteConfigService>(json{{"RateUsTimerDuration", 45}});
    // The answer arrives while no manager exists to hear it.
    service->Fetch();
    Engine::Services::Set<RemoteConfigService>(std::move(service));
    MakeManager();
    world.Step();
    EXPECT_TRUE(Values().isRemoteConfigLoaded);
    EXPECT_EQ(Journeys().RateUsTimerDuration, 45);
}

TEST_F(RemoteConfigsManagerTest, AServiceInstalledAfterTheManagerWasCreatedIsStillHeard) {
    MakeManager();
    // Installed after the manager was created but before its first step. The manager therefore has
    // to look for the service at its start, not when it is constructed.
    auto service = std::make_unique<ScriptedRemoteConfigService>(json{{"RateUsTimerDuration", 45}}, false);
    ScriptedRemoteConfigService& remote = *service;
    Engine::Services::Set<RemoteConfigService>(std::move(service));
    world.Step();
    remote.Answer();
    EXPECT_TRUE(Values().isRemoteConfigLoaded);
    EXPECT_EQ(Journeys().RateUsTimerDuration, 45);
}

TEST_F(RemoteConfigsManagerTest, WithoutAServiceTheStartUpIsNotHeldBack) {
    const Engine::LogCapture log;
    MakeManager();
    // With no service there will be no answer, so the manager has to set the loaded flag itself;
    // anything waiting for that flag would otherwise wait forever.
    world.Step();
    EXPECT_TRUE(Values().isRemoteConfigLoaded);
    EXPECT_EQ(ShellTest::CopyOf(ShellTest::RemoteTunables(Applied())),
              [this] {
                  // Only the loaded flag differs. The two timers stay at their defaults here,
                  // while an empty document would have set them to 60.
                  auto expected = defaults;
                  std::get<24>(expected) = true;
                  return expected;
              }());
    EXPECT_TRUE(log.Contains("remote configuration", LogLevel::Warning));
}

TEST_F(RemoteConfigsManagerTest, SurvivesSceneLoadsAndIsFoundFromTheNextScene) {
    // The new scene creates nothing, so a manager found after the load can only be the old one.
    world.RegisterScene("Game", [](Engine::World&) {});
    Apply(json::object());
    RemoteConfigsManager* manager = RemoteConfigsManager::Instance();
    ASSERT_NE(manager, nullptr);

    world.LoadScene("Game");
    world.Step();
    // The same pointer as before means the object was kept, not replaced by a new manager.
    EXPECT_EQ(RemoteConfigsManager::Instance(), manager);
    EXPECT_TRUE(manager->levelSettingsRemote) << "its level settings live on the same kept-alive object";
}

} // namespace
