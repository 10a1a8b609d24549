#include "tests/puzzle/flow/GameSceneTest.h"

#include "ads/RWManager.h"
#include "puzzle/LevelContent.h"
#include "shell/ItemPrefKeys.h"
#include "tests/economy/RewardedTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Main::Scripts::GamePlay::Testing {
namespace {

// Every shipped level played from the start to a skip through the skip
// button, with adverts in test mode so a skip is granted at once.
class ShippedLevelsTest : public GameSceneTest {
protected:
    ShippedLevelsTest() {
        const auto directory = FindContentDirectory();
        if (!directory) throw std::runtime_error("no shipped content");
        shipped = LoadContent(*directory);
        RWManager::SetIsDebugAdsEnable(true);
    }

    // Plays the level from its tap to start and presses the named skip button.
    void SkipThrough(const std::shared_ptr<Huedeck::GameContent>& content, const char* button) {
        Huedeck::Scenes::RegisterScenes(world, content);
        world.LoadScene(Huedeck::Scenes::kGame);
        world.Step();
        TapToStart();
        ASSERT_TRUE(world.System<Engine::Input>().TapObject(*world.FindObject(button))) << button;
        Frames(3);
    }
    // The decks that do not read their family's steps in order.
    [[nodiscard]] std::string Unsorted() const {
        std::string decks;
        for (std::size_t d = 0; d < Decks().decks.size(); ++d) {
            if (!Decks().decks[d]->IsFullGradient()) decks += " " + std::to_string(d);
        }
        return decks;
    }

    LevelContent shipped;
    EconomyTest::RewardedAds ads{world};
};

TEST_F(ShippedLevelsTest, ASkipLeavesEveryRegularLevelSorted) {
    ASSERT_FALSE(shipped.levels.empty());
    for (std::size_t asset = 0; asset < shipped.levels.size(); ++asset) {
        // Played as level 2, since the first level never offers a skip.
        auto content = std::make_shared<Huedeck::GameContent>();
        *content->levels = {shipped.levels[asset], shipped.levels[asset]};
        PlayerPrefKeys::SetCurrentLevel(2);
        SkipThrough(content, "SkipButton");
        EXPECT_EQ(Unsorted(), "") << "level asset " << asset;
    }
}

TEST_F(ShippedLevelsTest, ASkipLeavesEveryBonusLevelSorted) {
    ASSERT_FALSE(shipped.bonusLists.empty());
    for (std::size_t list = 0; list < shipped.bonusLists.size(); ++list) {
        for (std::size_t slot = 0; slot < shipped.bonusLists[list].levels.size(); ++slot) {
            if (!shipped.bonusLists[list].levels[slot]) continue;
            auto content = std::make_shared<Huedeck::GameContent>();
            *content->levels = shipped.levels;
            content->bonusLists = shipped.bonusLists;
            PlayerPrefKeys::SetCurrentLevel(6);
            PlayerPrefKeys::SetBonusLevelListIndex(static_cast<int>(list));
            ProgressionMap::ItemPrefKeys::SetBonusLevelPromptIndex(static_cast<int>(slot));
            ProgressionMap::ItemPrefKeys::SetBonusLevelReady(true);
            SkipThrough(content, "FreeSkipButton");
            EXPECT_EQ(Unsorted(), "") << "bonus list " << list << " slot " << slot;
        }
    }
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
