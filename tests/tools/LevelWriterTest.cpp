#include "tools/levels/lib/LevelWriter.h"

#include <gtest/gtest.h>

namespace LevelTools {
namespace {

TEST(LevelWriter, NumbersKeepFourDecimalsAtMost) {
    const std::pair<float, const char*> cases[] = {{0.0f, "0.0"},      {-0.0f, "0.0"},    {1.0f, "1.0"},
                                                   {-0.3f, "-0.3"},    {0.8125f, "0.8125"}, {0.12344f, "0.1234"},
                                                   {-0.00001f, "0.0"}, {12.5f, "12.5"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatNumber(value), text) << value;
    }
}

TEST(LevelWriter, EmptyBonusSlotsAreNull) {
    Main::Scripts::GamePlay::BonusLevelList list;
    list.levels.emplace_back(std::nullopt);
    EXPECT_EQ(BonusLevelListToJson(list), "{\n  \"levels\": [\n    null\n  ]\n}\n");
}

} // namespace
} // namespace LevelTools
