// The room's tutorial in the real meta scene, through the player's taps:
// the couch taught with every other item locked, then the play button, and
// the visits after a game killed in the middle of it.
#include "tests/scenes/RoomFixture.h"
#include "tests/support/TempFolder.h"

#include "engine/input/Input.h"
#include "engine/input/VisibleTapPoint.h"
#include "engine/ui/MeshRenderer.h"
#include "framework/BouncyButton.h"
#include "map/AdventureUI.h"
#include "puzzle/ColorSwitcher.h"
#include "room/ItemType.h"
#include "scenes/Scenes.h"
#include "shell/PlayerPrefKeys.h"
#include "tutorials/FTUERoomSceneHandler.h"
#include "tutorials/FtueHandlerUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Huedeck::Testing {
namespace {

using Main::Scripts::FTUE::FtueFingerType;
using Main::Scripts::FTUE::FtueTextType;
using Main::Scripts::PlayerPrefKeys;

constexpr int kCouch = static_cast<int>(Main::Scripts::Room::ItemType::Sofa);
constexpr int kDesk = static_cast<int>(Main::Scripts::Room::ItemType::Desk);
// The furniture besides the couch (the residents' items start closed anyway).
constexpr int kFurnitureCount = 9;

class FTUERoomSceneTest : public RoomTest {
protected:
    // The save a player has after level 1's tutorial and level 2.
    void SaveAfterFirstLevels(int stars) {
        PlayerPrefKeys::SetIsFTUE(0);
        PlayerPrefKeys::SetIsRoomFTUE(1);
        SetStars(stars);
    }
    // The tutorial looks at the room one frame after the scene starts.
    void OpenAndSettle() {
        OpenRoom();
        RunFor(0.5);
    }

    [[nodiscard]] Main::Scripts::FTUE::FtueHandlerUI& Fingers() {
        return *World().FindObjectOfType<Main::Scripts::FTUE::FtueHandlerUI>();
    }
    [[nodiscard]] Main::Scripts::FTUE::FTUERoomSceneHandler& Tutorial() {
        return *World().FindObjectOfType<Main::Scripts::FTUE::FTUERoomSceneHandler>();
    }
    [[nodiscard]] bool FingerShown(FtueFingerType type) { return Fingers().Finger(type)->ActiveSelf(); }
    [[nodiscard]] bool TextShown(FtueTextType type) { return Fingers().Text(type)->ActiveSelf(); }
    [[nodiscard]] int ShownFingers() {
        int shown = 0;
        for (const auto& finger : Fingers().fingers) shown += finger->ActiveSelf() ? 1 : 0;
        return shown;
    }
    [[nodiscard]] Kiln::UI::BouncyButton& PlayButton() {
        return *World().FindObjectOfType<Kiln::UI::AdventureUI>()->playButton.Get();
    }
    [[nodiscard]] bool PlayButtonShown() {
        const Kiln::UI::BouncyButton& play = PlayButton();
        return play.GetGameObject().ActiveInHierarchy() && play.GetTransform().LocalScale().x > 0.5f;
    }
    // Every renderer of the item's furniture wears the grey material.
    [[nodiscard]] bool Grey(int id) {
        const auto* colours = ItemOf(id).GetGameObject().GetComponent<Main::Scripts::Utilities::ColorSwitcher>();
        if (colours == nullptr || colours->renderers.empty()) return false;
        for (const auto& renderer : colours->renderers) {
            for (const Engine::Material& material : renderer->Materials()) {
                if (material != colours->greyMaterial) return false;
            }
        }
        return true;
    }
    // A player's tap where the finger is seen.
    bool TapFinger(FtueFingerType type) {
        if (!World().System<Engine::Input>().TapObject(*Fingers().Finger(type))) return false;
        RunFor(2.5 / 60.0);
        return true;
    }
    // Taps the couch's finger until the couch has upgraded, waiting out each payment's squash.
    void PayTheCouchThroughTheFinger() {
        for (int taps = 0; taps < 10 && LevelOf(kCouch) == 0; ++taps) {
            ASSERT_TRUE(TapFinger(FtueFingerType::roomCouch)) << "the couch's finger is off screen";
            RunFor(1.0);
        }
        ASSERT_EQ(LevelOf(kCouch), 1);
        // The upgrade's animation plays out.
        RunFor(3.0);
    }
};

TEST_F(FTUERoomSceneTest, TheFirstVisitLocksAndGreysEveryItemButTheCouchAndPointsAtTheCouch) {
    Launch();
    SaveAfterFirstLevels(6);
    OpenAndSettle();
    EXPECT_TRUE(Tutorial().TeachingCouch());
    EXPECT_TRUE(FingerShown(FtueFingerType::roomCouch));
    EXPECT_EQ(ShownFingers(), 1);
    EXPECT_TRUE(TextShown(FtueTextType::roomCouch));
    EXPECT_FALSE(PlayButtonShown());
    for (int id = 0; id < kFurnitureCount; ++id) {
        SCOPED_TRACE("item " + std::to_string(id));
        if (id == kCouch) {
            EXPECT_FALSE(ItemOf(id).IsFtue());
            EXPECT_TRUE(LabelShown(id));
            EXPECT_FALSE(Grey(id));
            EXPECT_FALSE(ItemOf(id).GetGameObject().GetComponent<Main::Scripts::Utilities::ColorSwitcher>()->renderers.empty());
        } else {
            EXPECT_TRUE(ItemOf(id).IsFtue());
            EXPECT_FALSE(LabelShown(id));
            EXPECT_TRUE(Grey(id));
        }
    }
    for (int id = kFurnitureCount; id < 16; ++id) EXPECT_TRUE(ItemOf(id).IsFtue()) << "resident's item " << id;
    // The finger stands where a tap reaches the couch's label.
    const auto finger = World().System<Engine::Input>().ScreenPointOf(*Fingers().Finger(FtueFingerType::roomCouch));
    const auto label = Engine::VisibleTapPoint(World(), *ItemOf(kCouch).itemWorldCanvasHandler->worldCanvasHolder);
    ASSERT_TRUE(finger && label);
    EXPECT_NEAR(finger->x, label->x, 1.0f);
    EXPECT_NEAR(finger->y, label->y, 1.0f);
}

TEST_F(FTUERoomSceneTest, ALockedItemTakesNoStarFromATapOnItsModel) {
    Launch();
    SaveAfterFirstLevels(6);
    OpenAndSettle();
    ASSERT_TRUE(TapModel(kDesk));
    RunFor(1.0);
    EXPECT_EQ(Stars(), 6);
    EXPECT_EQ(LevelOf(kDesk), 0);
    EXPECT_EQ(SavedRequired(kDesk).value_or(1), 1);
    EXPECT_TRUE(Tutorial().TeachingCouch());
}

TEST_F(FTUERoomSceneTest, TheCouchsUpgradeFreesTheRoomAndMovesTheFingerToThePlayButton) {
    Launch();
    SaveAfterFirstLevels(6);
    OpenAndSettle();
    PayTheCouchThroughTheFinger();
    EXPECT_EQ(Stars(), 4);
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 0);
    EXPECT_TRUE(Tutorial().PointingAtPlay());
    EXPECT_TRUE(FingerShown(FtueFingerType::playBtn));
    EXPECT_EQ(ShownFingers(), 1);
    EXPECT_FALSE(TextShown(FtueTextType::roomCouch));
    EXPECT_FLOAT_EQ(Main::Scripts::FTUE::FtueHandlerUI::PulsePeak(FtueFingerType::playBtn), 1.6f);
    EXPECT_TRUE(PlayButtonShown());
    for (int id = 0; id < kFurnitureCount; ++id) {
        SCOPED_TRACE("item " + std::to_string(id));
        EXPECT_FALSE(ItemOf(id).IsFtue());
        EXPECT_TRUE(LabelShown(id));
        EXPECT_FALSE(Grey(id));
    }
    // The residents' items stay closed: no label comes back with them.
    for (int id = kFurnitureCount; id < 16; ++id) {
        EXPECT_FALSE(ItemOf(id).IsFtue());
        EXPECT_FALSE(LabelShown(id));
    }
    // The room plays as usual again: the desk takes a star.
    ASSERT_TRUE(TapItem(kDesk));
    RunFor(1.0);
    EXPECT_EQ(Stars(), 3);
    // The finger on the play button is the way to the next level.
    ASSERT_TRUE(TapFinger(FtueFingerType::playBtn));
    ASSERT_TRUE(run->RunUntilScene(Huedeck::Scenes::kGame));
}

TEST_F(FTUERoomSceneTest, TheGainToUpgradeTextDimsTheRoomScreenUntilItIsHidden) {
    OpenAndSettle();
    Engine::GameObject* dim = World().FindObjectOfType<Kiln::UI::AdventureUI>()->ftueBlackBg.Get();
    ASSERT_NE(dim, nullptr);
    EXPECT_FALSE(dim->ActiveSelf());
    Fingers().SetText(FtueTextType::gainToUpgrade, true);
    EXPECT_TRUE(dim->ActiveSelf());
    EXPECT_TRUE(TextShown(FtueTextType::gainToUpgrade));
    Fingers().SetText(FtueTextType::gainToUpgrade, false);
    EXPECT_FALSE(dim->ActiveSelf());
    EXPECT_FALSE(TextShown(FtueTextType::gainToUpgrade));
}

// The visits a saved game can come back to.
struct Visit {
    const char* name;
    int isRoomFtue;
    int stars;
    int couchLevel;
    int couchRequired;  // -1: as the table says
    bool teachesCouch;
    int isRoomFtueAfter;
};

TEST_F(FTUERoomSceneTest, EachSavedStateOfTheTutorialOpensTheRoomItMeans) {
    const std::vector<Visit> visits{
        {"not due", 0, 6, 0, -1, false, 0},
        {"due", 1, 6, 0, -1, true, 1},
        // Killed with the couch part paid: the tutorial goes on from there.
        {"couch part paid", 1, 1, 0, 1, true, 1},
        // Killed with the couch paid and not yet upgraded: the next tap upgrades it.
        {"couch paid", 1, 0, 0, 0, true, 1},
        // Killed during the couch's upgrade animation: the couch was taught.
        {"couch upgraded", 1, 4, 1, -1, false, 0},
        // Fewer stars than the couch needs: the room is not shut without a play button.
        {"couch unaffordable", 1, 1, 0, -1, false, 0},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.name);
        Launch();
        PlayerPrefKeys::SetIsFTUE(0);
        PlayerPrefKeys::SetIsRoomFTUE(visit.isRoomFtue);
        SetStars(visit.stars);
        SaveLevel(kCouch, visit.couchLevel);
        if (visit.couchRequired >= 0) SaveRequired(kCouch, visit.couchRequired);
        OpenAndSettle();
        EXPECT_EQ(Tutorial().TeachingCouch(), visit.teachesCouch);
        EXPECT_EQ(FingerShown(FtueFingerType::roomCouch), visit.teachesCouch);
        EXPECT_EQ(ItemOf(kDesk).IsFtue(), visit.teachesCouch);
        EXPECT_EQ(PlayButtonShown(), !visit.teachesCouch);
        EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), visit.isRoomFtueAfter);
        // A couch upgraded before the kill still points the player at the play button.
        EXPECT_EQ(FingerShown(FtueFingerType::playBtn), std::string(visit.name) == "couch upgraded");
        if (visit.teachesCouch) {
            PayTheCouchThroughTheFinger();
            EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 0);
            EXPECT_TRUE(PlayButtonShown());
        }
        run.reset();
    }
}

// A game that ends while the couch's upgrade is still showing, on a save on
// disk: its upgrade-end never came, and the next launch still knows the
// couch was taught and sends the player on with the play button.
TEST_F(FTUERoomSceneTest, AGameEndedDuringTheCouchsUpgradeFinishesTheTutorialAtTheNextVisit) {
    const TestSupport::TempFolder folder;
    run.emplace("/nonexistent/huedeck-remote.json", folder.path.string());
    SaveAfterFirstLevels(3);
    OpenAndSettle();
    ASSERT_TRUE(TapFinger(FtueFingerType::roomCouch));
    for (int frame = 0; frame < 600 && LevelOf(kCouch) == 0; ++frame) RunFor(1.0 / 60.0);
    ASSERT_EQ(LevelOf(kCouch), 1);
    ASSERT_TRUE(Tutorial().TeachingCouch()) << "the upgrade's animation has ended already";
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 1);
    run.reset();

    run.emplace("/nonexistent/huedeck-remote.json", folder.path.string());
    OpenAndSettle();
    EXPECT_EQ(Stars(), 1);
    EXPECT_FALSE(Tutorial().TeachingCouch());
    EXPECT_TRUE(FingerShown(FtueFingerType::playBtn));
    EXPECT_FALSE(ItemOf(kDesk).IsFtue());
    EXPECT_TRUE(PlayButtonShown());
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 0);
}

} // namespace
} // namespace Huedeck::Testing
