/*
 * Runs the real map scene on chosen saved values and checks how its final node looks and reacts:
 * which type it starts as, how a ready one opens after a delay, and what a tap does. Saved values
 * have to be written before OpenMap, because the node picks its type when the map starts. After
 * that the tests move time on with Run and read the node's state again.
 */
#include "tests/scenes/MapSceneTestSupport.h"

#include "engine/tweens/Tweens.h"

#include <stdexcept>

namespace Huedeck::Testing {
namespace {

using ProgressionMap::FinalNode::FinalNodeType;

// The final node's look comes from the two saved values at every start.
TEST_F(MapSceneTest, TheFinalNodesTypeFollowsItsTwoSavedValues) {
    // With the last unlocked node held at 40, number 41 gives Played whether ready or not, while
    // 40 is Unlocked if ready and Closed if not. Number 7 shows that a lower one stays Closed too.
    const struct {
        bool ready;
        int number;
        FinalNodeType type;
    } cases[] = {
        {false, 41, FinalNodeType::Played},  // the defaults
        {true, 41, FinalNodeType::Played},
        {false, 40, FinalNodeType::Closed},
        {true, 40, FinalNodeType::Unlocked},
        {false, 7, FinalNodeType::Closed},
    };
    Launch();
    for (const auto& c : cases) {
        // Each case writes all three values, so nothing carries over from the case before it in
        // the same launch.
        SetSaved("FinalNodeReady", c.ready ? 1 : 0);
        SetSaved("FinalNodeID", c.number);
        SetSaved("LastUnlockedNode", 40);
        OpenMap();
        auto& final = Final();
        EXPECT_EQ(final.CurrentFinalNodeType(), c.type) << c.ready << " " << c.number;
        // Only Played can be clicked right at the start; an Unlocked node still has its opening to
        // run, so it counts as not open here.
        const bool open = c.type == FinalNodeType::Played;
        EXPECT_EQ(final.CanClickable(), open) << c.ready << " " << c.number;
        EXPECT_EQ(final.clickableCollider->ActiveSelf(), open) << c.ready << " " << c.number;
        EXPECT_EQ(final.finalNodeWorldCanvas->canvasHolder->ActiveSelf(), open) << c.ready << " " << c.number;
        if (open) {
            EXPECT_EQ(final.finalNodeWorldCanvas->levelText->GetText(), std::to_string(c.number));
            EXPECT_FLOAT_EQ(LineOf(39).FillingValue(), 0.0f) << "the last segment full";
            EXPECT_FALSE(LineOf(39).pioneer->ActiveSelf()) << "its figure at the end, hidden";
        }
    }
}

TEST_F(MapSceneTest, AReadyFinalNodeNumberedFortyOpensASecondAfterTheMapShows) {
    Launch();
    SetSaved("FinalNodeReady", 1);
    SetSaved("FinalNodeID", 40);
    SetSaved("LastUnlockedNode", 40);
    OpenMap();
    auto& final = Final();
    const Engine::MeshRenderer& base = *final.finalNodeModel->look.baseMeshRenderer.Get();
    EXPECT_EQ(base.GetMaterial(), Holder().nodeClosedBaseMaterial);
    // Stops 0.1 seconds short of the one-second delay; the next run reaches 1.8 seconds, leaving
    // about 0.8 for the opening and its punch.
    Run(0.9f);
    EXPECT_FALSE(final.CanClickable());
    Run(0.9f);
    EXPECT_TRUE(final.CanClickable()) << "the punch has ended";
    EXPECT_EQ(base.GetMaterial(), final.finalNodeModel->look.defaultBaseMeshMaterial);
    EXPECT_TRUE(final.finalNodeWorldCanvas->canvasHolder->ActiveSelf());
    EXPECT_EQ(final.finalNodeWorldCanvas->levelText->GetText(), "40");
    // Every node shows open while the final node is ready.
    for (int i = 0; i < Holder().NodeCount(); ++i) EXPECT_EQ(StateOf(i), NodeState::InstantlyOpened) << i;
}

TEST_F(MapSceneTest, TappingTheOpenFinalNodePunchesItEveryTimeAndItStaysClicked) {
    Launch();
    SetSaved("FinalNodeReady", 1);
    // The node's number is left at its default of 41, so the node starts as Played and can be
    // tapped without waiting for an opening.
    SetSaved("LastUnlockedNode", 40);
    OpenMap();
    Run(0.5f);
    auto& final = Final();
    ASSERT_TRUE(final.CanClickable());
    Engine::Transform& model = final.finalNodeModel->openedModel->GetTransform();
    // The second tap lands on a node that is already Clicked, which shows that this type still
    // takes taps and replays the punch.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(Tap(*final.clickableCollider)) << tap;
        Run(0.2f);
        EXPECT_EQ(final.CurrentFinalNodeType(), FinalNodeType::Clicked) << tap;
        EXPECT_TRUE(Engine::Tweens::IsTweening(Engine::TweenId(model))) << tap << ": the punch runs";
        Run(0.6f);
        EXPECT_NEAR(model.LocalScale().x, 1.0f, 1e-4f) << tap << ": and ends at rest";
    }
}

TEST_F(MapSceneTest, TheFinalNodeHasNoInstantlyOpenedLook) {
    Launch();
    OpenMap();
    auto& final = Final();
    EXPECT_THROW(final.SwitchState(FinalNodeType::InstantlyOpened), std::out_of_range);
    EXPECT_EQ(final.CurrentFinalNodeType(), FinalNodeType::InstantlyOpened) << "stored before it was refused";
    EXPECT_THROW(final.SwitchState(static_cast<FinalNodeType>(9)), std::out_of_range);
}

} // namespace
} // namespace Huedeck::Testing
