/*
 * Calls the debug menu's actions straight from the table GameDebugActions builds, with no
 * interface around them, and reads each effect back from the world's clock, the star balance and
 * the advert flags. The fixture supplies an in-memory preference store for the length of each
 * test.
 */
#include "scenes/DebugControls.h"

#include "ads/RWManager.h"
#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Huedeck {
namespace {

class DebugControlsTest : public ::testing::Test {
protected:
    DebugControlsTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
    }
    ~DebugControlsTest() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    // Must stay declared before actions, which is built from it: members are initialised in
    // declaration order, and both exist before the constructor body installs the store.
    Engine::World world;
    const Kiln::UI::UIManager::DebugActions actions = GameDebugActions(world, nullptr);
};

TEST_F(DebugControlsTest, TimeScaleStepsThroughOneTwoAndFour) {
    std::vector<float> scales;
    // The scale starts at 1, so three presses give 2, 4 and then 1 again; the third press proves
    // the wrap.
    for (int press = 0; press < 3; ++press) {
        actions.timeScale();
        world.Step();
        scales.push_back(world.Time().timeScale);
    }
    EXPECT_EQ(scales, (std::vector<float>{2.0f, 4.0f, 1.0f}));
}

TEST_F(DebugControlsTest, StarsAndTheAdvertSwitch) {
    actions.addTenStars();
    EXPECT_EQ(Kiln::Economy::GameEconomy::PlayerStar(), 10);
}

// The toggle switches the advert test mode; the player's own advert switch stays as it was.
TEST_F(DebugControlsTest, TheAdsToggleSwitchesTestModeAndLeavesAdvertsOn) {
    ASSERT_TRUE(RWManager::IsAdsEnable());
    ASSERT_FALSE(RWManager::IsDebugAdsEnable());
    actions.adsToggle();
    EXPECT_TRUE(RWManager::IsDebugAdsEnable());
    EXPECT_TRUE(RWManager::IsAdsEnable());
    actions.adsToggle();
    EXPECT_FALSE(RWManager::IsDebugAdsEnable());
    EXPECT_TRUE(RWManager::IsAdsEnable());
}

} // namespace
} // namespace Huedeck
