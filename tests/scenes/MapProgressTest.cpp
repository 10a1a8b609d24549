/*
 * Checks how saved progress turns into an opened map and how it is written back. The scene tests
 * write the keys after Launch and before OpenMap, because loading the map folds the last play into
 * the star records and the unlock count. The StarFolding tests call the same save functions on a
 * bare in-memory store, with no scene. Two keys must be kept apart throughout: LastUnlockedNode
 * counts the open nodes, while NodeUnlocked is the index of the node whose unlocking was last
 * recorded.
 */
#include "tests/scenes/MapSceneTestSupport.h"

#include "engine/core/Services.h"
#include "map/MapRunState.h"
#include "map/NodeSaveManager.h"
#include "shell/Helper.h"

namespace Huedeck::Testing {
namespace {

using ProgressionMap::NodePrefKeys;
using ProgressionMap::NodeSaveManager;

TEST_F(MapSceneTest, AFreshInstallOpensTheFirstNodeAtOnceAndNothingElse) {
    Launch();
    OpenMap();
    Run(3.0f);
    EXPECT_EQ(StateOf(0), NodeState::InstantlyOpened);
    EXPECT_EQ(NodeAt(0).nodeStarHandler->StarCount(), 0);
    EXPECT_TRUE(Touchable(0));
    EXPECT_FALSE(LooksClosed(0));
    for (int i = 1; i < Holder().NodeCount(); ++i) {
        EXPECT_EQ(StateOf(i), NodeState::Closed) << i;
        EXPECT_TRUE(LooksClosed(i)) << i;
        EXPECT_FALSE(Touchable(i)) << i;
        EXPECT_FALSE(LabelOf(i).ActiveSelf()) << i;
    }
    EXPECT_FALSE(AnyFigureWalks());
    // A count of 1 and an index of 0 both point at the first node, so no unlock is pending on a
    // fresh save.
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 1);
    EXPECT_EQ(NodePrefKeys::NodeUnlocked(), 0);
}

// A play on the newest node with stars unlocks the next one, which is
// recorded before any animation starts; the next load with the same keys
// unlocks nothing more and shows the node open at once.
TEST_F(MapSceneTest, ThePlayOnTheNewestNodeUnlocksTheNextOnceAndTheNextLoadShowsItOpen) {
    Launch();
    // Three nodes are unlocked, so index 2 is the newest. Its two stars beat an empty record,
    // which stores 2 and raises the count to 4, making node 3 the one to unlock.
    SaveLastPlay(3, 2, 2);
    OpenMap();
    // OpenMap has run only the scene's first frame, so these keys are written during the load.
    // Leaving in the middle of the animation therefore loses no progress.
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 4);
    EXPECT_EQ(SavedStars(2), 2);
    EXPECT_EQ(NodePrefKeys::NodeUnlocked(), 3) << "recorded as the unlock starts";
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(StateOf(i), NodeState::InstantlyOpened) << i;
    EXPECT_EQ(StateOf(3), NodeState::Unlocked);
    EXPECT_TRUE(LineOf(2).pioneer->ActiveSelf()) << "the figure walks in along the segment from node 2";

    Run(0.5f);
    EXPECT_FALSE(Touchable(3)) << "not before the path has filled";
    // Filling runs from 1 down to 0, so a value strictly between them shows the path under way.
    const float halfway = LineOf(2).FillingValue();
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.95f);
    Run(0.6f);
    EXPECT_TRUE(Touchable(3));
    EXPECT_TRUE(LabelOf(3).ActiveSelf());
    // Labels count from one, so index 3 reads 4.
    EXPECT_EQ(NodeAt(3).nodeWorldCanvas->levelText->GetText(), "4");
    EXPECT_FLOAT_EQ(LineOf(2).FillingValue(), 0.0f);
    Run(0.5f);
    EXPECT_FALSE(LineOf(2).pioneer->ActiveSelf()) << "shrunk away on arrival";
    EXPECT_FLOAT_EQ(FocusScale(3), ProgressionMap::NodeModelHandler::kFocusedScale);
    EXPECT_FALSE(LooksClosed(3));
    EXPECT_EQ(Holder().currentFocusedNode, 3);

    // The last-play keys still name node 2, but the newest index is now 3, so the same play
    // unlocks nothing more. NodeUnlocked already equals 3, so no figure is sent.
    OpenMap();
    Run(0.1f);
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 4);
    EXPECT_EQ(StateOf(3), NodeState::InstantlyOpened);
    EXPECT_FALSE(AnyFigureWalks());
    EXPECT_TRUE(Touchable(3)) << "opened at once";
    EXPECT_FLOAT_EQ(LineOf(2).FillingValue(), 0.0f);
    EXPECT_FLOAT_EQ(LineOf(2).cursorObjectTranslate->Ratio(), 1.0f);
    EXPECT_EQ(Holder().currentFocusedNode, 3);
}

// The newest node's own stars load too, so that the writes at a pause keep
// them: at the last node the count stops and the played node stays newest.
TEST_F(MapSceneTest, AtTheLastNodeAPlayIsKeptAndThePauseWritesItBack) {
    Launch();
    SaveLastPlay(40, 39, 3);
    // Marks the last node as already unlocked, so that it opens at once.
    SetSaved("NodeUnlocked", 39);
    OpenMap();
    Run(1.0f);
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 40);
    EXPECT_EQ(NodeAt(39).nodeStarHandler->StarCount(), 3);
    // Stars are written from the loaded nodes, so a newest node that had not loaded its own would
    // overwrite the record with 0 here.
    World().NotifyPause(true);
    World().NotifyPause(false);
    EXPECT_EQ(SavedStars(39), 3);
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 40);
    EXPECT_EQ(StateOf(39), NodeState::InstantlyOpened);
}

TEST_F(MapSceneTest, TheRoomProgressionFoldsThePlayInButUnlocksNothingAndShowsTheRoom) {
    Launch(ProgressionType::Room);
    SaveLastPlay(3, 2, 2);
    OpenMap();
    Run(2.0f);
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 4);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(StateOf(i), NodeState::InstantlyOpened) << i;
    // The count says four nodes, yet node 3 stays closed: folding in the play and opening the node
    // are separate steps, and only the first happens in this progression.
    EXPECT_EQ(StateOf(3), NodeState::Closed);
    EXPECT_EQ(NodePrefKeys::NodeUnlocked(), 0);
    EXPECT_FALSE(Holder().NodeAt(0)->GetGameObject().ActiveInHierarchy()) << "the map is hidden behind the room";
}

// Pausing and resuming both write every unlocked node's stars, the same values.
TEST_F(MapSceneTest, PauseAndResumeEachWriteTheUnlockedNodesStars) {
    Launch();
    SaveLastPlay(3, 2, 2);
    SetSaved(Main::Scripts::PrefKeyFormats::NodeStarCount(0), 3);
    SetSaved(Main::Scripts::PrefKeyFormats::NodeStarCount(1), 1);
    OpenMap();
    Run(0.5f);
    Kiln::Utilities::Helper::SetLogEnabled(true);
    // Capturing starts after the map has loaded, so the writes made by folding are not counted.
    // Each expected 2 is one write at the pause and one at the resume.
    const Engine::LogCapture log;
    World().NotifyPause(true);
    World().NotifyPause(false);
    Kiln::Utilities::Helper::SetLogEnabled(false);
    EXPECT_EQ(log.Count("-----> Node_0_Star_Count Set : 3"), 2);
    EXPECT_EQ(log.Count("-----> Node_1_Star_Count Set : 1"), 2);
    EXPECT_EQ(log.Count("-----> Node_2_Star_Count Set : 2"), 2);
    EXPECT_EQ(log.Count("-----> Node_3_Star_Count Set : 0"), 2) << "the newest node, still without stars";
    // Searched without a value, so a write of any number would be found.
    EXPECT_EQ(log.Count("-----> Node_4_Star_Count"), 0) << "closed nodes are not written";
    EXPECT_EQ(SavedStars(0), 3);
    EXPECT_EQ(SavedStars(1), 1);
    EXPECT_EQ(SavedStars(2), 2);
}

// The folding of the last play, from the saved keys alone.
class StarFolding : public ::testing::Test {
protected:
    // The save functions are static and reach the store through the global services, so the
    // fixture installs one and the destructor removes it again before another test runs.
    StarFolding() { Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>()); }
    ~StarFolding() override { Engine::Services::Remove<Engine::PreferenceStore>(); }
};

TEST_F(StarFolding, OnlyAPlayAtLeastAsGoodAsTheRecordCountsAndOnlyTheNewestNodeUnlocks) {
    // The first four numbers are the save before folding, the last two what must be left. In the
    // worse replay one star is below the record of three, so nothing changes. In the equal replay
    // 2 is written over 2, but node 1 is not the newest index, 4, so the count stays at 5.
    const struct {
        const char* name;
        int unlocked, node, earned, record;
        int unlockedAfter, recordAfter;
    } cases[] = {
        {"newest node, first stars", 3, 2, 2, 0, 4, 2},
        {"worse replay of an older node", 5, 1, 1, 3, 5, 3},
        {"equal replay rewrites, unlocks nothing", 5, 1, 2, 2, 5, 2},
        {"better replay of an older node", 5, 1, 3, 1, 5, 3},
        {"a play without stars", 3, 2, 0, 0, 3, 0},
        {"the last node clamps at forty", 40, 39, 3, 0, 40, 3},
        {"a last play past the nodes is damage", 5, 1000000000, 3, 0, 5, 0},
        {"a last play before the nodes is damage", 5, -3, 3, 0, 5, 0},
        {"more stars than a level gives is damage", 3, 2, 99, 0, 3, 0},
    };
    for (const auto& c : cases) {
        // A new store for each case, or records and counts from an earlier row would leak into the
        // next.
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        NodePrefKeys::SetLastUnlockedNode(c.unlocked);
        NodePrefKeys::SetLastPlayedNode(c.node);
        NodePrefKeys::SetLastPlayedNodeEarnedStarCount(c.earned);
        NodeSaveManager::SetNodeStarCount(c.node, c.record);
        NodeSaveManager::StarReadAndWrite();
        EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), c.unlockedAfter) << c.name;
        EXPECT_EQ(NodeSaveManager::GetNodeStarCount(c.node), c.recordAfter) << c.name;
        // Folding must be repeatable, as the last-play keys stay in place. In the first row the
        // count has gone from 3 to 4, so node 2 is no longer the newest and cannot unlock again.
        // At forty the clamp holds the count.
        NodeSaveManager::StarReadAndWrite();
        EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), c.unlockedAfter) << c.name << ", folded twice";
    }
}

TEST_F(StarFolding, NothingIsFoldedInOnceTheFinalNodeIsReady) {
    // Without this flag the same values would raise the count to 4 and record three stars.
    NodePrefKeys::SetFinalNodeReady(true);
    NodePrefKeys::SetLastUnlockedNode(3);
    NodePrefKeys::SetLastPlayedNode(2);
    NodePrefKeys::SetLastPlayedNodeEarnedStarCount(3);
    NodeSaveManager::StarReadAndWrite();
    EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 3);
    EXPECT_EQ(NodeSaveManager::GetNodeStarCount(2), 0);
}

// A won level is recorded on its node at once: the map then follows the
// level counter however the levels were won, and the levels after the
// last node leave the map as it is.
TEST_F(StarFolding, AWonLevelIsItsNodesPlayFoldedInAtOnce) {
    // Level n stands on node n - 1 and opens the map up to n + 1 nodes, at most forty. So level 10
    // on a save with one node gives last played 9 and a count of 11. Two rows differ from plain
    // folding: zero stars still advance the count, and seven stars are cut to three where a saved
    // 99 is rejected.
    const struct {
        const char* name;
        int unlocked, level, stars;
        int lastPlayed, unlockedAfter, recordAfter;
    } cases[] = {
        {"the newest node's level", 3, 3, 2, 2, 4, 2},
        {"a skipped level earns nothing but passes", 3, 3, 0, 2, 4, 0},
        {"a save from before the map recorded catches up", 1, 10, 3, 9, 11, 3},
        {"the fortieth level", 40, 40, 3, 39, 40, 3},
        {"stars beyond three are three", 3, 3, 7, 2, 4, 3},
    };
    for (const auto& c : cases) {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        NodePrefKeys::SetLastUnlockedNode(c.unlocked);
        NodeSaveManager::RecordPlayedLevel(c.level, c.stars);
        EXPECT_EQ(NodePrefKeys::LastPlayedNode(), c.lastPlayed) << c.name;
        EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), c.unlockedAfter) << c.name;
        EXPECT_EQ(NodeSaveManager::GetNodeStarCount(c.lastPlayed), c.recordAfter) << c.name;
    }
    // Levels outside 1 to 40 must leave all three keys alone. For the largest int, level + 1 would
    // overflow, so the range has to be settled before any such sum.
    for (const int level : {0, -4, 41, 50, 2147483647}) {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        NodePrefKeys::SetLastUnlockedNode(40);
        NodePrefKeys::SetLastPlayedNode(39);
        // Two stars here against three in the call, so that a write to node 39 would show.
        NodePrefKeys::SetLastPlayedNodeEarnedStarCount(2);
        NodeSaveManager::RecordPlayedLevel(level, 3);
        EXPECT_EQ(NodePrefKeys::LastPlayedNode(), 39) << level;
        EXPECT_EQ(NodePrefKeys::LastPlayedNodeEarnedStarCount(), 2) << level;
        EXPECT_EQ(NodePrefKeys::LastUnlockedNode(), 40) << level;
    }
}

} // namespace
} // namespace Huedeck::Testing
