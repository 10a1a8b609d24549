// Room items through the player's taps, with the default item table: the
// tap lands on the label, the room's ray caster finds the item, and the
// item spends, upgrades or says why not.
#include "tests/scenes/RoomFixture.h"

#include "ads/RWManager.h"
#include "ads/RewardedChoice.h"
#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"
#include "framework/UIManager.h"
#include "room/ItemEventHandler.h"
#include "room/ItemInputManager.h"
#include "room/ItemModelHandler.h"
#include "room/ItemFurniture.h"
#include "room/ItemOnClicked.h"
#include "room/SimsManager.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Huedeck::Testing {
namespace {

// Long enough for every star icon of a spend to land and an upgrade's animation to end.
constexpr double kSettle = 2.0;

TEST_F(RoomTest, ADeskWithFiveStarsSpendsOneAndRisesToLevelOneNeedingTwo) {
    Launch();
    SetStars(5);
    OpenRoom();
    EXPECT_EQ(LabelOf(3), "1");
    ASSERT_TRUE(TapItem(3));
    RunFor(kSettle);
    EXPECT_EQ(LevelOf(3), 1);
    EXPECT_EQ(SavedLevel(3), 1);
    EXPECT_EQ(LabelOf(3), "2");
    EXPECT_EQ(Stars(), 4);
    EXPECT_TRUE(ItemOf(3).CanClickable());
}

TEST_F(RoomTest, AWallWithOneStarTakesItLeavesOneToPayAndStaysOpen) {
    Launch();
    SetStars(1);
    OpenRoom();
    ASSERT_TRUE(TapItem(0));
    // The squash shows the payment on the wall's model.
    RunFor(0.9);
    Engine::GameObject* model = ItemOf(0).itemModelHandler->ModelOf(0);
    ASSERT_NE(model, nullptr);
    EXPECT_LT(model->GetTransform().LocalScale().x, 0.999f);
    RunFor(kSettle);
    EXPECT_EQ(LevelOf(0), 0);
    EXPECT_EQ(LabelOf(0), "1");
    EXPECT_EQ(SavedRequired(0), 1);
    EXPECT_EQ(Stars(), 0);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(ItemOf(0).CanClickable());
}

TEST_F(RoomTest, AStarSpendIsSavedWholeAtTheTapBeforeItsIconsLand) {
    Launch();
    SetStars(10);
    OpenRoom();
    ASSERT_TRUE(TapItem(8));
    // Two stars have left the balance and the lamp's requirement together; the label still counts them.
    EXPECT_EQ(Stars(), 8);
    EXPECT_EQ(SavedRequired(8), 0);
    EXPECT_EQ(LevelOf(8), 0);
    EXPECT_EQ(LabelOf(8), "2");
    RunFor(kSettle);
    EXPECT_EQ(LevelOf(8), 1);
    EXPECT_EQ(SavedRequired(8), 4);
    EXPECT_EQ(Stars(), 8);
}

TEST_F(RoomTest, AFloorStartsFreeAndItsVideoRaisesItToANeedOfThree) {
    OpenRoom();
    EXPECT_EQ(LabelOf(1), "FREE");
    EXPECT_TRUE(ItemOf(1).itemWorldCanvasHandler->rwImage->ActiveSelf());
    // The spinner lets the offer through once a video can be shown.
    RunFor(2.5);
    ASSERT_TRUE(TapItem(1));
    EXPECT_FALSE(ItemOf(1).CanClickable()) << "waiting for the video";
    RunFor(4.0);
    EXPECT_EQ(LevelOf(1), 1);
    EXPECT_EQ(LabelOf(1), "3");
    EXPECT_FALSE(ItemOf(1).IsRw());
    EXPECT_EQ(EventsNamed("rewarded_prop_upgrade_floor_lvl1").size(), 1u);
}

TEST_F(RoomTest, AWindowPaidThroughToARewardedLevelAsksForAVideoNextWithoutAStar) {
    Launch();
    SetStars(10);
    OpenRoom();
    ASSERT_TRUE(TapItem(2));
    RunFor(kSettle);
    EXPECT_EQ(LevelOf(2), 1);
    EXPECT_EQ(Stars(), 8);
    EXPECT_EQ(LabelOf(2), "FREE");
    RunFor(1.0);
    ASSERT_TRUE(TapItem(2));
    EXPECT_EQ(Stars(), 8);
    EXPECT_TRUE(ItemOf(2).GetGameObject().GetComponent<RewardedChoice>()->IsPending());
}

TEST_F(RoomTest, ASofaPaidToLevelFiveShowsFreeAtOnceAndAgainInTheNextRoom) {
    Launch();
    SaveLevel(6, 4);
    SetStars(40);
    OpenRoom();
    ASSERT_TRUE(TapItem(6));
    RunFor(kSettle);
    EXPECT_EQ(LevelOf(6), 5);
    EXPECT_EQ(LabelOf(6), "FREE");
    // The next visit of the room reads the same.
    auto* loader = Kiln::SceneManagement::GameManager::Instance();
    ASSERT_NE(loader, nullptr);
    loader->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
    RunFor(1.0);
    EXPECT_EQ(LevelOf(6), 5);
    EXPECT_EQ(LabelOf(6), "FREE");
    EXPECT_TRUE(ItemOf(6).IsRw());
}

TEST_F(RoomTest, TheLastPaymentAtLevelFiveRaisesToTheTopClosesTheLabelAndTheItemTakesNoMoreTaps) {
    Launch();
    SaveLevel(3, 5);
    SetStars(20);
    OpenRoom();
    EXPECT_EQ(LabelOf(3), "15");
    ASSERT_TRUE(TapItem(3));
    RunFor(kSettle + 1.0);
    EXPECT_EQ(LevelOf(3), 6);
    EXPECT_EQ(Stars(), 5);
    EXPECT_FALSE(LabelShown(3));
    EXPECT_FALSE(ItemOf(3).CanClickable());
    EXPECT_TRUE(ItemOf(3).itemModelHandler->ModelOf(6)->ActiveSelf());
    EXPECT_FALSE(ItemOf(3).itemModelHandler->ModelOf(5)->ActiveSelf());
}

TEST_F(RoomTest, TheSofasFirstUpgradeIsReportedAsTheTutorialsAndItsNextOnesPlainly) {
    Launch();
    SetStars(10);
    OpenRoom();
    ASSERT_TRUE(TapItem(6));
    RunFor(kSettle);
    EXPECT_EQ(EventsNamed("star_prop_upgrade_sofa_ftue_lvl1").size(), 1u);
    // Level 1 is rewarded: the video pays for level 2.
    RunFor(2.0);
    ASSERT_TRUE(TapItem(6));
    RunFor(4.0);
    ASSERT_EQ(LevelOf(6), 2);
    ASSERT_TRUE(TapItem(6));
    RunFor(kSettle);
    EXPECT_EQ(LevelOf(6), 3);
    EXPECT_EQ(EventsNamed("star_prop_upgrade_sofa_lvl3").size(), 1u);
    EXPECT_EQ(EventsNamed("_ftue").size(), 1u);
}

TEST_F(RoomTest, AVideoResultForAnotherItemLeavesAWaitingItemWaiting) {
    OpenRoom();
    RunFor(2.5);
    ASSERT_TRUE(TapItem(1));
    auto* choice = ItemOf(1).GetGameObject().GetComponent<RewardedChoice>();
    ASSERT_TRUE(choice->IsPending());
    auto* ads = RWManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->OnRewardedAdResultCallback.Invoke(RWCallback::Success, "ITEM7", false);
    ads->OnRewardedAdResultCallback.Invoke(RWCallback::Fail, "ITEM7", false);
    EXPECT_TRUE(choice->IsPending());
    EXPECT_EQ(LevelOf(1), 0);
    EXPECT_EQ(LevelOf(7), 0);
    EXPECT_FALSE(ItemOf(1).CanClickable());
    // Its own video, when it ends, upgrades it.
    RunFor(4.0);
    EXPECT_EQ(LevelOf(1), 1);
    EXPECT_EQ(LevelOf(7), 0);
}

TEST_F(RoomTest, ADamagedSaveReadsBackSanely) {
    Launch();
    SaveLevel(4, 9);
    SaveLevel(5, -3);
    SaveLevel(7, 2);
    SaveRequired(7, -4);
    OpenRoom();
    // Above the top reads as the top, and the save is mended.
    EXPECT_EQ(LevelOf(4), 6);
    EXPECT_EQ(SavedLevel(4), 6);
    EXPECT_FALSE(LabelShown(4));
    EXPECT_EQ(LevelOf(5), 0);
    EXPECT_EQ(SavedLevel(5), 0);
    // A negative requirement counts as paid: the next tap upgrades without a star.
    EXPECT_EQ(LabelOf(7), "0");
    ASSERT_TRUE(TapItem(7));
    RunFor(kSettle);
    EXPECT_EQ(LevelOf(7), 3);
    EXPECT_EQ(SavedRequired(7), 8);
    EXPECT_EQ(Stars(), 0);
}

TEST_F(RoomTest, TapsWhileAPromptIsOpenOrOnATutorialLockedItemDoNothing) {
    Launch();
    SetStars(5);
    OpenRoom();
    auto* ui = TestSupport::FindInScene<Kiln::UI::UIManager>(World());
    ASSERT_NE(ui, nullptr);
    ui->promptOpen = true;
    ASSERT_TRUE(TapItem(3));
    RunFor(kSettle);
    ui->promptOpen = false;
    ItemOf(8).SetIsFtue(true);
    ASSERT_TRUE(TapItem(8));
    RunFor(kSettle);
    EXPECT_EQ(Stars(), 5);
    EXPECT_EQ(LevelOf(3), 0);
    EXPECT_EQ(LevelOf(8), 0);
}

TEST_F(RoomTest, ATapThatCannotBePaidShowsTheOutOfStarsHintAndAsksThePrompt) {
    OpenRoom();
    auto* input = TestSupport::FindInScene<Main::Scripts::Room::ItemInputManager>(World());
    ASSERT_NE(input, nullptr);
    int prompts = 0;
    std::vector<bool> completedTexts;
    input->links.checkOutOfStarPrompt = [&prompts] { ++prompts; };
    input->links.doAnim = [&completedTexts](Engine::GameObject&, const Engine::Vector3&, bool, bool completed) {
        completedTexts.push_back(completed);
    };
    ASSERT_TRUE(TapItem(3));
    EXPECT_NE(World().FindObject("OutOfStarsHint"), nullptr);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(completedTexts, std::vector<bool>{false});
    // The shared gate shut, no second text starts.
    input->links.canOutOfStars = [] { return false; };
    RunFor(0.2);
    ASSERT_TRUE(TapItem(0));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(LevelOf(3), 0);
}

TEST_F(RoomTest, ATapOnAFinishedItemShowsTheCompletedHintOnceForItsTime) {
    Launch();
    SaveLevel(8, 6);
    OpenRoom();
    // The label is gone: the taps land on the lamp's shown model.
    ASSERT_TRUE(TapModel(8));
    auto* taps = ItemOf(8).GetGameObject().GetComponent<Main::Scripts::Room::ItemOnClicked>();
    EXPECT_TRUE(taps->alreadyAnimating);
    EXPECT_EQ(ObjectsNamed("CompletedHint"), 1);
    ASSERT_TRUE(TapModel(8));
    EXPECT_EQ(ObjectsNamed("CompletedHint"), 1) << "one hint at a time";
    RunFor(1.2);
    EXPECT_FALSE(taps->alreadyAnimating);
    EXPECT_EQ(ObjectsNamed("CompletedHint"), 0);
}

// A remote configuration file holding one "RoomItemData" document.
std::string RemoteItemData(const TestSupport::TempFolder& folder, const std::string& document) {
    const auto path = folder.path / "remote.json";
    std::ofstream(path) << nlohmann::json{{"RoomItemData", document}}.dump();
    return path.string();
}

TEST_F(RoomTest, RemoteItemDataReplacesTheFirstItemsTablesByPosition) {
    const TestSupport::TempFolder folder;
    Engine::LogCapture log;
    Launch(RemoteItemData(folder, R"({"items":[{"requiredStars":[9,9,9,9,9,9],"isRw":[false,false,false,false,false,false]},)"
                                  R"({"requiredStars":[4,4,4,4,4,4],"isRw":[false,true,false,false,false,false]}]})"));
    OpenRoom();
    EXPECT_EQ(LabelOf(0), "9");
    EXPECT_EQ(LabelOf(1), "4") << "the floor's first upgrade is no longer a video";
    EXPECT_EQ(LabelOf(2), "2") << "the window keeps its own table";
    // Fewer entries than items: the rest keep theirs, and that is said.
    EXPECT_TRUE(log.Contains("\"RoomItemData\"", Engine::LogLevel::Warning));
}

TEST_F(RoomTest, RemoteItemDataOfTheWrongShapeIsRefusedWithAWarning) {
    const TestSupport::TempFolder folder;
    Engine::LogCapture log;
    Launch(RemoteItemData(folder, R"({"items":[{"requiredStars":"nine","isRw":[]}]})"));
    OpenRoom();
    EXPECT_EQ(LabelOf(0), "2");
    EXPECT_EQ(LabelOf(1), "FREE");
    EXPECT_TRUE(log.Contains("\"RoomItemData\"", Engine::LogLevel::Warning));
}

} // namespace
} // namespace Huedeck::Testing

namespace Huedeck::Testing {
namespace {

TEST_F(RoomTest, ATapWhereTheCoffeeTableStandsBeforeTheSofaReachesTheTableNotTheSofa) {
    Launch();
    SetStars(1);
    OpenRoom();
    // The middle of the table's top, which the sofa is behind.
    ASSERT_TRUE(TapModel(7));
    RunFor(0.1);
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(SavedRequired(7), 1) << "the table took the star";
    EXPECT_FALSE(SavedRequired(6).has_value()) << "the sofa behind it took none";
}

TEST_F(RoomTest, FurnitureTakesNoTapsWhileAResidentIsBeingDressed) {
    OpenRoom();
    // The scene's residents' manager, which the room's furniture listens to.
    auto* residents = run->Find<Main::Scripts::Managers::SimsManager>();
    ASSERT_NE(residents, nullptr);
    auto& sims = *residents;
    Item& desk = ItemOf(3);
    sims.UpgradeEnter.Invoke();
    EXPECT_FALSE(desk.CanClickable());
    EXPECT_FALSE(LabelShown(3));
    sims.UpgradeExit.Invoke();
    EXPECT_TRUE(desk.CanClickable());
    EXPECT_TRUE(LabelShown(3));
    // A resident's own item stays shut for the room's taps.
    EXPECT_FALSE(ItemOf(9).CanClickable());
}

} // namespace
} // namespace Huedeck::Testing
