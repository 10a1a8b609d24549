// The adventure screen's play button: it pops in after a delay, pulses
// while it waits, shrinks away when closed, and drops requests that come
// while it is opening or closing.
#include "map/AdventureUI.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceBuilder.h"
#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

namespace Kiln::UI {
namespace {

// Builds the screen with its two buttons and leaves time to each test, which advances the world
// and reads the button's scale, active flag and interactable flag.
class PlayButton : public ::testing::Test {
protected:
    PlayButton() {
        // Lives until the constructor ends, so both button fields are set on the screen while the
        // batch is still open.
        Engine::World::ConstructionBatch batch(world);
        Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
        Engine::RectTransform& rect = Parts::Cover(world, "AdventureUI", canvas.GetTransform());
        screen = &rect.GetGameObject().AddComponent<AdventureUI>();
        button = &Parts::Bouncy(world, Parts::Place(world, "PlayButton", rect.GetTransform(), Parts::Bottom, {0.0f, 300.0f}, {560.0f, 190.0f}),
                                "PLAY", 88.0f);
        screen->playButton = button;
        Engine::RectTransform& other = Parts::Place(world, "SwitchRoomButton", rect.GetTransform(), Parts::Bottom, {0.0f, 600.0f}, {200.0f, 100.0f});
        switchRoom = &other.GetGameObject().AddComponent<Engine::Button>();
        screen->switchRoomButton = switchRoom;
    }
    void RunFor(double seconds) { world.RunFor(static_cast<float>(seconds)); }
    // Reads x alone to stand for the whole scale.
    [[nodiscard]] float Size() const { return button->GetTransform().LocalScale().x; }

    Engine::World world;
    AdventureUI* screen = nullptr;
    BouncyButton* button = nullptr;
    Engine::Button* switchRoom = nullptr;
};

// The delay is 0.2 s. After 0.15 s the size is still 0; after 0.47 s, 0.27 s past the delay, the
// pop is over and presses count; 0.3 s later the pulse has it between 1.02 and IdleScale.
TEST_F(PlayButton, PopsInAfterItsDelayThenTakesPressesAndPulses) {
    RunFor(0.05);
    screen->OpenPlayButton(0.2f);
    // False while an opening or closing runs, the delay included.
    EXPECT_FALSE(screen->CanTweenable());
    EXPECT_FALSE(button->Interactable());
    RunFor(0.15);
    EXPECT_EQ(Size(), 0.0f) << "still waiting for its delay";
    RunFor(0.32);
    EXPECT_TRUE(screen->CanTweenable());
    EXPECT_TRUE(button->Interactable());
    RunFor(0.3);
    EXPECT_GT(Size(), 1.02f) << "the idle pulse swells it";
    EXPECT_LE(Size(), AdventureUI::IdleScale);
}

// Both requests come 0.1 s into an opening. At 0.3 s the button is shown and takes presses; a
// restart with a delay of 1 s would still be waiting, and an accepted closing would have turned
// presses off.
TEST_F(PlayButton, RequestsDuringTheOpeningAreDropped) {
    RunFor(0.05);
    screen->OpenPlayButton(0.0f);
    RunFor(0.1);
    screen->OpenPlayButton(1.0f);
    screen->ClosePlayButton();
    RunFor(0.2);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(button->Interactable()) << "neither the second opening's delay nor the closing was taken";
}

// Presses stop at once, but the object stays active while it shrinks: still there after 0.1 s,
// gone after 0.2 s. The pulse swells the button above 1, so a size below 1 shows that the shrink
// has taken over.
TEST_F(PlayButton, ClosingStopsThePulseAndHidesItAfterItsShrink) {
    RunFor(0.05);
    screen->OpenPlayButton(0.0f);
    RunFor(0.6);
    screen->ClosePlayButton();
    EXPECT_FALSE(button->Interactable());
    RunFor(0.1);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    EXPECT_LT(Size(), 1.0f);
    RunFor(0.1);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->CanTweenable());
    // Opened again, it pops in from nothing.
    screen->OpenPlayButton(0.0f);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    // Read with no time passed, so the opening itself sets the size to 0, even with no delay.
    EXPECT_EQ(Size(), 0.0f);
}

// With the flag at 1 the opening does nothing: no tween starts and the size stays at the built 1
// instead of dropping to 0.
TEST_F(PlayButton, TheRoomTutorialKeepsItAsItIs) {
    Main::Scripts::PlayerPrefKeys::SetIsRoomFTUE(1);
    RunFor(0.05);
    screen->OpenPlayButton(0.0f);
    EXPECT_TRUE(screen->CanTweenable());
    EXPECT_EQ(Size(), 1.0f);
    // The flag is not part of the fixture, so it is cleared for the tests that follow. Failed
    // EXPECTs do not end the test, so this line is still reached.
    Main::Scripts::PlayerPrefKeys::SetIsRoomFTUE(0);
}

// Hiding the object and refusing presses are separate states, and the switch has to do both.
TEST_F(PlayButton, TheRoomViewHidesTheRoomSwitch) {
    screen->SwitchToRoom();
    EXPECT_FALSE(switchRoom->GetGameObject().ActiveSelf());
    EXPECT_FALSE(switchRoom->Interactable());
}

} // namespace
} // namespace Kiln::UI
