/*
 * Checks the text the level writer produces: numbers in a short fixed form, names that need JSON
 * escapes, and null for an empty bonus slot. The names are proved by a round trip through the
 * game's parser rather than by comparing escapes.
 */
#include "tools/levels/lib/LevelWriter.h"

#include "puzzle/LevelLoader.h"
#include "tools/levels/lib/LevelMaker.h"

#include <gtest/gtest.h>

namespace LevelTools {
namespace {

TEST(LevelWriter, NumbersKeepFourDecimalsAtMost) {
    // Whole numbers keep one decimal. A value that rounds to zero, such as -0.00001, must also
    // lose its minus sign.
    const std::pair<float, const char*> cases[] = {{0.0f, "0.0"},      {-0.0f, "0.0"},    {1.0f, "1.0"},
                                                   {-0.3f, "-0.3"},    {0.8125f, "0.8125"}, {0.12344f, "0.1234"},
                                                   {-0.00001f, "0.0"}, {12.5f, "12.5"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatNumber(value), text) << value;
    }
}

// A loaded level may name its table and textures with any JSON string;
// the file written for it must be JSON that loads back the same names.
TEST(LevelWriter, NamesWithQuotesAndControlCharactersLoadBackAsWritten) {
    Main::Scripts::GamePlay::LevelData level = GenerateLevel(7, 2);
    // The length 10 counts the zero byte between the five and the four letters; without it the
    // string would end at the first word.
    const std::string names[] = {"Table\nWood", std::string("Table\0Felt", 10), "say \"slate\" \\ \t", "\x1f\x7f",
                                 "Tisch aus Eiche \xc3\xa4"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        level.tableData.tableMaterialID = name;
        level.deckData.deckTexture.front() = name;
        Main::Scripts::GamePlay::LevelData reread;
        ASSERT_NO_THROW(reread = Main::Scripts::GamePlay::ParseLevel(LevelToJson(level), "written.json"));
        // Comparing the whole level also shows that an odd name does not disturb the fields around
        // it.
        EXPECT_EQ(reread, level);
    }
}

TEST(LevelWriter, EmptyBonusSlotsAreNull) {
    Main::Scripts::GamePlay::BonusLevelList list;
    list.levels.emplace_back(std::nullopt);
    EXPECT_EQ(BonusLevelListToJson(list), "{\n  \"levels\": [\n    null\n  ]\n}\n");
}

} // namespace
} // namespace LevelTools
