/*
 * Feeds JSON text to the level and bonus list parsers and checks the values read, the defaults for
 * omitted fields and the exact wording of errors. Most cases start from the valid document of
 * SmallLevel, some with one change made to it, and pass it on as text together with a source name.
 * Errors arrive as LevelLoadError, which LoadError turns into a string so that tests can compare
 * it. The common form is source name, field path, then problem, while text that is not acceptable
 * JSON has no field path.
 */
#include "puzzle/LevelLoader.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <nlohmann/json.hpp>

#include <functional>
#include <regex>
#include <string>

namespace Main::Scripts::GamePlay {
namespace {

using Json = nlohmann::json;

// This is just a label for error messages: ParseLevel receives the text itself, so no file of this
// name has to exist.
constexpr const char* kSource = "content/levels/level_07.json";

// Two decks of two cards, each holding the other's step 1.
Json SmallLevel() {
    // Some parts are left out on purpose for the defaults test: the second colour has no alpha,
    // the second offset entry has two fields, and two of the three pin offsets are absent. Every
    // call parses a new document, so a test may change its own freely.
    return Json::parse(R"({
      "deckData": {
        "deckPositions": [[-1.0, 0.0, 1.5], [1.0, 0.0, 1.5]],
        "deckCount": 2,
        "cardCount": [2, 2],
        "deckTexture": ["CardRose", "CardOcean"]
      },
      "cardData": {
        "cardColorDataList": [
          {"colorData": [{"mainColorID": 0, "colorHue": 0}]},
          {"colorData": [{"mainColorID": 1, "colorHue": 1}]},
          {"colorData": [{"mainColorID": 1, "colorHue": 0}]},
          {"colorData": [{"mainColorID": 0, "colorHue": 1}]}
        ],
        "cardColors": [[0.9, 0.7, 0.7, 1.0], [0.3, 0.4, 0.6], [0.7, 0.8, 0.9, 1.0], [0.5, 0.2, 0.2, 1.0]]
      },
      "tableData": {"tableMaterialID": "TableWood"},
      "deckOffsetData": [
        {"zStartSpreadOffset": -0.3, "zSpreadOffset": -0.8, "ySpreadOffset": 0.08},
        {"isHorizontal": true, "zSpreadOffset": 0.75}
      ],
      "minMoveCount": 1,
      "maxStarCount": 7,
      "threeStarCount": 4,
      "twoStarCount": 2,
      "oneStarCount": 0,
      "pinOffsetVer": [-0.2, 0.0, -0.85]
    })");
}

// Takes the load as a callable so that parsing a level, parsing a bonus list and opening a file
// share one check. Exceptions other than LevelLoadError pass through and fail the test, so a
// parser library's own exception leaking out would be noticed.
std::string LoadError(const std::function<void()>& load) {
    try {
        load();
    } catch (const LevelLoadError& error) {
        return error.what();
    }
    return "(no error)";
}

// The document is turned back into text first, so that the whole path from text to level is
// exercised and not just the reading of fields.
std::string ParseError(const Json& document) {
    return LoadError([&document] { (void)ParseLevel(document.dump(), kSource); });
}

TEST(LevelLoader, ReadsEveryFieldOfALevel) {
    const LevelData level = ParseLevel(SmallLevel().dump(), kSource);

    EXPECT_EQ(level.deckData.deckCount, 2);
    EXPECT_EQ(level.deckData.deckPositions[1], (Engine::Vector3{1.0f, 0.0f, 1.5f}));
    EXPECT_EQ(level.deckData.cardCount, (std::vector<int>{2, 2}));
    EXPECT_EQ(level.deckData.deckTexture[1], "CardOcean");
    // Index 1 is the second card of the first deck, as cards are listed deck by deck.
    EXPECT_EQ(level.cardData.cardColorDataList[1].colorData[0], (CardColorData{1, 1}));
    EXPECT_EQ(level.cardData.cardColors[0], (Engine::Color{0.9f, 0.7f, 0.7f, 1.0f}));
    EXPECT_EQ(level.tableData.tableMaterialID, "TableWood");
    EXPECT_FLOAT_EQ(level.deckOffsetData[0].zSpreadOffset, -0.8f);
    EXPECT_TRUE(level.deckOffsetData[1].isHorizontal);
    EXPECT_EQ(level.minMoveCount, 1);
    EXPECT_EQ(level.maxStarCount, 7);
    EXPECT_EQ(level.threeStarCount, 4);
    EXPECT_EQ(level.twoStarCount, 2);
    EXPECT_EQ(level.oneStarCount, 0);
    EXPECT_EQ(level.pinOffsetVer, (Engine::Vector3{-0.2f, 0.0f, -0.85f}));
}

TEST(LevelLoader, LeftOutOffsetsTakeTheirDefaults) {
    const LevelData level = ParseLevel(SmallLevel().dump(), kSource);

    // A colour without alpha is opaque.
    EXPECT_EQ(level.cardData.cardColors[1].a, 1.0f);
    const DeckOffsetsData& offsets = level.deckOffsetData[1];
    EXPECT_EQ(offsets.xStartSpreadOffset, 0.0f);
    EXPECT_EQ(offsets.zStartSpreadOffset, 0.0f);
    EXPECT_EQ(offsets.xLevelEndOffset, 0.0f);
    EXPECT_EQ(offsets.zLevelEndOffset, 0.0f);
    EXPECT_EQ(offsets.xSpreadOffset, 0.0f);
    // The y spread is the one offset here whose default is not zero. The first entry sets 0.08, so
    // 0.1 can only come from the default.
    EXPECT_EQ(offsets.ySpreadOffset, 0.1f);
    EXPECT_EQ(level.pinOffsetHorNegative, Engine::Vector3::Zero());
    EXPECT_EQ(level.pinOffsetHorPositive, Engine::Vector3::Zero());
}

// One fault to inject: what describes it and also supplies the test's name, change edits a valid
// level in place, and message is the expected text after the file name and colon.
struct MalformedCase {
    const char* what;
    std::function<void(Json&)> change;
    const char* message;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.what; }

// The fixture holds nothing of its own; the parameter carries the whole case.
class MalformedLevel : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedLevel, NamesTheFileAndTheField) {
    Json document = SmallLevel();
    // The document is valid until this change, so the reported error must come from it. The
    // comparison is exact, which makes the field path and wording part of the contract.
    GetParam().change(document);
    EXPECT_EQ(ParseError(document), std::string(kSource) + ": " + GetParam().message);
}

// Some changes break several counts at once, and the expected text then fixes which check speaks
// first. Claiming 3 decks leaves positions, card counts and offsets all short, and positions are
// named. Raising the second deck to 3 cards needs 2 + 3 = 5 entries, while identities and colours
// both have 4, and identities are named. A new case must therefore expect the first failing check,
// not just one that fails. A misspelt field is refused even though the correct one is still
// present, so typing errors cannot slip by as defaults.
INSTANTIATE_TEST_SUITE_P(
    LevelLoader, MalformedLevel,
    testing::Values(
        MalformedCase{"a fractional card count", [](Json& j) { j["deckData"]["cardCount"][1] = 2.5; },
                      "deckData.cardCount[1]: expected an integer"},
        MalformedCase{"a missing deck count", [](Json& j) { j["deckData"].erase("deckCount"); },
                      "deckData.deckCount: missing"},
        MalformedCase{"a misspelt field", [](Json& j) { j["cardColours"] = Json::array(); },
                      "cardColours: unknown field"},
        MalformedCase{"a misspelt offset", [](Json& j) { j["deckOffsetData"][0]["zSpread"] = 1.0; },
                      "deckOffsetData[0].zSpread: unknown field"},
        MalformedCase{"a flag as text", [](Json& j) { j["deckOffsetData"][1]["isHorizontal"] = "yes"; },
                      "deckOffsetData[1].isHorizontal: expected true or false"},
        MalformedCase{"a colour component above one", [](Json& j) { j["cardData"]["cardColors"][2][0] = 1.2; },
                      "cardData.cardColors[2][0]: expected a value in 0..1"},
        MalformedCase{"a colour with two components", [](Json& j) { j["cardData"]["cardColors"][3] = {0.1, 0.2}; },
                      "cardData.cardColors[3]: expected a colour [r, g, b] or [r, g, b, a]"},
        MalformedCase{"a flat position", [](Json& j) { j["deckData"]["deckPositions"][0] = {1.0, 2.0}; },
                      "deckData.deckPositions[0]: expected a list of 3 numbers [x, y, z]"},
        MalformedCase{"a hue as text", [](Json& j) { j["cardData"]["cardColorDataList"][2]["colorData"][0]["colorHue"] = "0"; },
                      "cardData.cardColorDataList[2].colorData[0].colorHue: expected an integer"},
        MalformedCase{"a table material as a number", [](Json& j) { j["tableData"]["tableMaterialID"] = 3; },
                      "tableData.tableMaterialID: expected a string"},
        MalformedCase{"a move limit past 32 bits", [](Json& j) { j["maxStarCount"] = 10000000000LL; },
                      "maxStarCount: integer out of range"},
        MalformedCase{"offsets that are not a list", [](Json& j) { j["deckOffsetData"] = Json::object(); },
                      "deckOffsetData: expected a list"},
        MalformedCase{"no decks", [](Json& j) { j["deckData"]["deckCount"] = 0; },
                      "deckData.deckCount: a level needs at least one deck (found 0)"},
        MalformedCase{"a deck of one card", [](Json& j) { j["deckData"]["cardCount"][0] = 1; },
                      "deckData.cardCount[0]: a deck needs at least 2 cards (found 1)"},
        MalformedCase{"more decks than positions", [](Json& j) { j["deckData"]["deckCount"] = 3; },
                      "deckData.deckPositions: 2 entries for 3 decks"},
        MalformedCase{"too few offsets", [](Json& j) { j["deckOffsetData"].erase(1); },
                      "deckOffsetData: 1 entries for 2 decks"},
        MalformedCase{"too few colours for the cards", [](Json& j) { j["cardData"]["cardColors"].erase(3); },
                      "cardData.cardColors: 3 entries for 4 cards"},
        MalformedCase{"too few identities for the cards",
                      [](Json& j) { j["deckData"]["cardCount"][1] = 3; },
                      "cardData.cardColorDataList: 4 entries for 5 cards"},
        MalformedCase{"a card without colour",
                      [](Json& j) { j["cardData"]["cardColorDataList"][3]["colorData"] = Json::array(); },
                      "cardData.cardColorDataList[3].colorData: a card needs at least one colour entry"},
        MalformedCase{"a document that is a list", [](Json& j) { j = Json::array(); },
                      "(document): expected an object"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return TestSupport::CaseName(info.param.what); });

TEST(LevelLoader, BrokenJsonNamesTheFile) {
    const std::string message = LoadError([] { (void)ParseLevel("{\"deckData\": ", kSource); });
    // Searching backwards from position 0 tests whether the message starts with this prefix. The
    // rest is the parser library's wording and is deliberately not compared.
    EXPECT_EQ(message.rfind(std::string(kSource) + ": invalid JSON: ", 0), 0u) << message;
}

// A number beyond a double is valid JSON syntax that the parser still
// refuses; it must read as the file's error like any other, wherever it
// stands (a count, a coordinate, a bonus slot).
TEST(LevelLoader, NumbersBeyondADoubleAreLoadErrorsNamingTheFile) {
    // The numbers are put in by editing text, because a Json value stores them as doubles and
    // could not hold 1e400. The patterns rely on dump() writing no spaces, as in "maxStarCount":7,
    // and on -0.2 occurring once, in pinOffsetVer.
    const std::string level = SmallLevel().dump();
    const std::string cases[] = {
        std::regex_replace(level, std::regex("\"maxStarCount\":7"), "\"maxStarCount\":1e400"),
        std::regex_replace(level, std::regex("-0\\.2"), "-1e400"),
        "1e400",
        "[1e999999999999999999]",
    };
    for (const std::string& text : cases) {
        // The trace is cut to 80 characters, since two of the cases are whole levels.
        SCOPED_TRACE(text.substr(0, 80));
        // Guards against a pattern that matches nothing: the text would then be the valid level,
        // and the case would test no bad number.
        ASSERT_NE(text, level);
        // The two bare cases are not objects either, yet the number is what gets reported, because
        // parsing fails before the document's shape is looked at.
        const std::string message = LoadError([&text] { (void)ParseLevel(text, kSource); });
        EXPECT_EQ(message.rfind(std::string(kSource) + ": invalid JSON: ", 0), 0u) << message;
        EXPECT_NE(message.find("1e"), std::string::npos) << "names the number: " << message;
    }
    // The list has the required six slots, so the number in the third is its only fault.
    const std::string bonus = "{\"levels\": [" + level + ", null, 1e400, null, null, null]}";
    const std::string message = LoadError([&bonus] { (void)ParseBonusLevelList(bonus, "bonus_list_03.json"); });
    EXPECT_EQ(message.rfind("bonus_list_03.json: invalid JSON: ", 0), 0u) << message;
}

TEST(LevelLoader, BonusListKeepsEmptySlots) {
    // The outer braces hold a pair that starts with a string, so the library makes an object of
    // them. The inner list starts with a level, so it becomes an array with null for each empty
    // slot.
    const Json document = {{"levels", {SmallLevel(), nullptr, SmallLevel(), nullptr, nullptr, nullptr}}};
    const BonusLevelList list = ParseBonusLevelList(document.dump(), "bonus_list_01.json");

    ASSERT_EQ(list.levels.size(), 6u);
    EXPECT_TRUE(list.levels[0].has_value());
    // An empty slot keeps its place instead of being dropped, so the second level is still found
    // at index 2. Slots are chosen by index, and closing the gap would shift later ones.
    EXPECT_FALSE(list.levels[1].has_value());
    EXPECT_EQ(list.levels[2]->deckData.cardCount, (std::vector<int>{2, 2}));
}

TEST(LevelLoader, BonusListErrorsNameTheSlot) {
    Json broken = SmallLevel();
    // The list below has two slots instead of six, but the fault inside slot 1 is the one
    // reported: slots are read before they are counted. The field path is the level's own, with
    // levels[1] in front.
    broken["deckData"]["cardCount"][1] = 1;
    const Json document = {{"levels", {nullptr, broken}}};
    EXPECT_EQ(LoadError([&document] { (void)ParseBonusLevelList(document.dump(), "bonus_list_02.json"); }),
              "bonus_list_02.json: levels[1].deckData.cardCount[1]: a deck needs at least 2 cards (found 1)");
    EXPECT_EQ(LoadError([] { (void)ParseBonusLevelList(R"({"levels": 3})", "bonus_list_02.json"); }),
              "bonus_list_02.json: levels: expected a list");
    // Both slots are valid when empty, so here the count is what fails.
    EXPECT_EQ(LoadError([] { (void)ParseBonusLevelList(R"({"levels": [null, null]})", "bonus_list_02.json"); }),
              "bonus_list_02.json: levels: 2 slots, but a bonus list holds one per bonus prompt (6)");
}

TEST(LevelLoader, MissingFileIsNamed) {
    // The file is never opened, so the message has the path exactly as given and no field path.
    const std::string message = LoadError([] { (void)LoadLevelFile("no/such/folder/level_99.json"); });
    EXPECT_EQ(message, "no/such/folder/level_99.json: cannot open the file");
}

} // namespace
} // namespace Main::Scripts::GamePlay
