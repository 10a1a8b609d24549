// The room's tutorial where the meta scene opens on the adventure map: it
// waits on the map, without locking the room, and begins when the player
// switches to the room.
#include "tests/scenes/MapSceneTestSupport.h"

#include "engine/core/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "map/AdventureUI.h"
#include "map/ProgressionMapManager.h"
#include "room/Item.h"
#include "room/ItemType.h"
#include "shell/PlayerPrefKeys.h"
#include "tutorials/FTUERoomSceneHandler.h"
#include "tutorials/FtueHandlerUI.h"

#include <gtest/gtest.h>

namespace Huedeck::Testing {
namespace {

using Main::Scripts::PlayerPrefKeys;
using Main::Scripts::FTUE::FtueFingerType;

// Desk() compares this with Id(), which is a plain int, hence the cast.
constexpr int kDesk = static_cast<int>(Main::Scripts::Room::ItemType::Desk);

class RoomTutorialOnTheMapTest : public MapSceneTest {
protected:
    [[nodiscard]] Main::Scripts::FTUE::FTUERoomSceneHandler& Tutorial() {
        return *World().FindObjectOfType<Main::Scripts::FTUE::FTUERoomSceneHandler>();
    }
    // The helper returns a reference, so it has no null to hand back; a scene without the desk
    // ends the test with an exception instead.
    [[nodiscard]] Main::Scripts::Room::Item& Desk() {
        for (auto* item : World().FindObjectsOfType<Main::Scripts::Room::Item>(true)) {
            if (item->Id() == kDesk) return *item;
        }
        throw std::runtime_error("no desk");
    }
    [[nodiscard]] bool CouchFingerShown() {
        return World().FindObjectOfType<Main::Scripts::FTUE::FtueHandlerUI>()->Finger(FtueFingerType::roomCouch)->ActiveSelf();
    }
};

TEST_F(RoomTutorialOnTheMapTest, TheTutorialWaitsOnTheMapAndBeginsWhenThePlayerSwitchesToTheRoom) {
    Launch(ProgressionType::Adventure);
    // The flags go in after Launch and before OpenMap, so the scene opens on a player who is done
    // with the first tutorial (0) and still owes the room's (1).
    PlayerPrefKeys::SetIsFTUE(0);
    PlayerPrefKeys::SetIsRoomFTUE(1);
    Engine::Preferences().SetInt("PlayerStar", 6);
    OpenMap();
    Run(2.0f);
    // Checked first because the expectations below would prove nothing about the map if the scene
    // had opened on the room.
    ASSERT_TRUE(World().FindObjectOfType<ProgressionMap::ProgressionMapManager>()->ShowsMap());
    EXPECT_TRUE(Tutorial().WaitingForTheRoom());
    EXPECT_FALSE(CouchFingerShown());
    EXPECT_FALSE(Desk().IsFtue());
    // Still 1 after two seconds: waiting on the map must not use the tutorial up.
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 1);

    const Engine::Button* toRoom = World().FindObjectOfType<Kiln::UI::AdventureUI>()->switchRoomButton.Get();
    ASSERT_NE(toRoom, nullptr);
    ASSERT_TRUE(Tap(toRoom->GetGameObject()));
    Run(0.5f);
    EXPECT_TRUE(Tutorial().TeachingCouch());
    EXPECT_TRUE(CouchFingerShown());
    // The desk stands for the items other than the couch. It was free on the map and turns to its
    // tutorial state only with the switch.
    EXPECT_TRUE(Desk().IsFtue());
}

} // namespace
} // namespace Huedeck::Testing
