// How an item shows its upgrade and its payments: the default shrink and
// grow, the floor's slide, the upgrade effect, and the label's punch.
#include "tests/scenes/RoomFixture.h"

#include "engine/core/Transform.h"
#include "room/ItemEventHandler.h"
#include "room/ItemModelHandler.h"
#include "shell/PlayerPrefKeys.h"

namespace Huedeck::Testing {
namespace {

using Main::Scripts::Room::ItemEventHandler;

constexpr double kFrame = 1.0 / 60.0;

// Counts OnItemUpgradedEnd of an item.
struct EndCounter {
    explicit EndCounter(ItemEventHandler& events) : listening(events.OnItemUpgradedEnd.Subscribe([this] { ++count; })) {}
    int count = 0;
    Engine::Subscription listening;
};

TEST_F(RoomTest, TheDefaultUpgradeShrinksTheOldModelThenGrowsTheNewOneAndOnlyThenTakesTaps) {
    OpenRoom();
    Item& desk = ItemOf(3);
    EndCounter ends(*desk.itemEventHandler);
    desk.SetCanClickable(false);
    desk.itemEventHandler->OnItemUpgradedStart.Invoke();
    Engine::GameObject& oldModel = *desk.itemModelHandler->ModelOf(0);
    Engine::GameObject& newModel = *desk.itemModelHandler->ModelOf(1);
    RunFor(0.15);
    EXPECT_TRUE(oldModel.ActiveSelf());
    EXPECT_GT(oldModel.GetTransform().LocalScale().x, 0.05f);
    EXPECT_FALSE(newModel.ActiveSelf());
    RunFor(0.15 + 2 * kFrame);
    EXPECT_FALSE(oldModel.ActiveSelf()) << "the old model is gone after closeAnimationDuration (0.3 s)";
    EXPECT_TRUE(newModel.ActiveSelf());
    EXPECT_LT(newModel.GetTransform().LocalScale().x, 0.5f);
    EXPECT_NE(World().FindObject("ItemUpgradedParticle"), nullptr);
    EXPECT_EQ(ends.count, 0);
    EXPECT_FALSE(desk.CanClickable());
    RunFor(0.35);
    EXPECT_EQ(ends.count, 1);
    EXPECT_FLOAT_EQ(newModel.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(desk.CanClickable());
    EXPECT_EQ(LevelOf(3), 1);
}

TEST_F(RoomTest, AResidentsItemShowsItsUpgradeEffectSmallAtItsLabel) {
    Launch();
    // Her items are worn, so shown, only once she is unlocked.
    Main::Scripts::PlayerPrefKeys::SetSimUnlocked(0);
    OpenRoom();
    Item& top = ItemOf(10);
    top.itemEventHandler->OnItemUpgradedStart.Invoke();
    // She walks on, her items with her: the effect is looked at in the frame it appears.
    Engine::GameObject* effect = nullptr;
    for (int frame = 0; frame < 20 && effect == nullptr; ++frame) {
        RunFor(kFrame);
        effect = World().FindObject("ItemUpgradedParticle");
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, 0.4f);
    const Engine::Vector3 label = top.itemWorldCanvasHandler->GetIconTransform()->Position();
    // Where the label was when it burst: her step of that frame moves the label on a little.
    EXPECT_LT((effect->GetTransform().Position() - label).Magnitude(), 0.05f);
    // It goes after two seconds.
    RunFor(2.1);
    EXPECT_EQ(World().FindObject("ItemUpgradedParticle"), nullptr);
}

TEST_F(RoomTest, TheFloorSlidesItsOldCoveringOutBeforeTheNewOneSlidesInAndEndsAfterBoth) {
    OpenRoom();
    Item& floor = ItemOf(1);
    EndCounter ends(*floor.itemEventHandler);
    floor.itemEventHandler->OnItemUpgradedStart.Invoke();
    Engine::GameObject& newModel = *floor.itemModelHandler->ModelOf(1);
    RunFor(0.3);
    EXPECT_FALSE(newModel.ActiveSelf());
    RunFor(0.06 + kFrame);
    EXPECT_TRUE(newModel.ActiveSelf());
    EXPECT_FALSE(floor.itemModelHandler->ModelOf(0)->ActiveSelf());
    RunFor(0.3);
    EXPECT_EQ(ends.count, 0);
    RunFor(0.06 + kFrame);
    EXPECT_EQ(ends.count, 1) << "0.7 s after it began";
}

TEST_F(RoomTest, TwoPaymentsInQuickSuccessionNeverLeaveTheLabelDipped) {
    OpenRoom();
    auto& label = *ItemOf(7).itemWorldCanvasHandler;
    label.WorldCanvasAnimation();
    RunFor(0.05);
    label.WorldCanvasAnimation();
    RunFor(0.05);
    EXPECT_LT(label.worldCanvasHolder->GetTransform().LocalScale().x, 0.99f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(label.worldCanvasHolder->GetTransform().LocalScale().x, 1.0f);
}

} // namespace
} // namespace Huedeck::Testing
