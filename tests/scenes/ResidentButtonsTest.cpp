// The residents' buttons on the room screen, through the player's taps in
// the meta scene: unlock offers paid with a video, the upgrade screen and
// its exit, and the "MAX" labels.
#include "tests/scenes/RoomFixture.h"

#include "ads/RWManager.h"
#include "ads/RewardedChoice.h"
#include "ads/Spinner.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/BouncyButton.h"
#include "map/AdventureUI.h"
#include "puzzle/ColorSwitcher.h"
#include "room/BonusUI.h"
#include "room/SimsManager.h"
#include "room/sims/PatrollingState.h"
#include "room/sims/Sim.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimStateManager.h"
#include "room/sims/UpgradeState.h"
#include "room/sims/WaitingPlaceHolder.h"
#include "room/ui/SimButtonsAnimationHandler.h"
#include "room/ui/SimUpgradeButtonsHandler.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/support/SceneObjects.h"

#include <array>

namespace Huedeck::Testing {
namespace {

using Main::Scripts::PlayerPrefKeys;
using Main::Scripts::RoomNavMeshSystem::Sims::Sim;
using Main::Scripts::UserInterface::SimButtonsAnimationHandler;
using Main::Scripts::UserInterface::SimUpgradeButtonsHandler;

// Opens the room, taps the residents' buttons and checks what follows in the scene objects, the
// saved unlock flags and the buttons' own state. Each test works on the `run` of the base fixture:
// Launch builds the game, the save may then be filled, and OpenRoom starts the scene from it. Most
// checks depend on game time, so the waits for a video to be found, a video to be watched and the
// buttons to slide are part of each test's order. Tests that go through several cases drop the run
// and build a new one for each.
constexpr int kWomanId = 0;
// These ids belong to the residents' unlock flags and are not item ids: the pet is resident 2,
// while its item is number 12.
constexpr int kPetId = 2;
// Time for the spinners to find a video after the scene opens.
constexpr double kVideoFound = 2.5;
// The desktop network's headless player watches a video for a second.
constexpr double kVideoWatched = 1.5;

class ResidentButtonsTest : public RoomTest {
protected:
    // Looked up anew on each call and not checked for null, so the room must be open. A reference
    // kept from it is dead once `run` is reset.
    SimUpgradeButtonsHandler& Buttons() { return *run->Find<SimUpgradeButtonsHandler>(); }
    Main::Scripts::Managers::SimsManager& Sims() { return *run->Find<Main::Scripts::Managers::SimsManager>(); }

    // True means that the tap was delivered, not that the button acted on it: a button that
    // ignores the tap still gives true. The 2.5 frames at 60 per second cover the press in one
    // frame and the release in the next.
    bool Tap(const Engine::Ref<Kiln::UI::BouncyButton>& button) {
        if (!button || !World().System<Engine::Input>().TapObject(button->GetGameObject())) return false;
        RunFor(2.5 / 60.0);
        return true;
    }
    // A button under a hidden parent counts as hidden. Whether it takes taps is a separate
    // question, asked through Interactable.
    [[nodiscard]] static bool Shown(const Engine::Ref<Kiln::UI::BouncyButton>& button) {
        return button && button->GetGameObject().ActiveInHierarchy();
    }
    [[nodiscard]] bool PlayButtonOpen() {
        auto* adventure = run->Find<Kiln::UI::AdventureUI>();
        const Kiln::UI::BouncyButton* play = adventure->playButton.Get();
        // The scale is part of the answer because the button can be active while still growing or
        // shrinking: at 0.5 it is not open yet.
        return play->GetGameObject().ActiveInHierarchy() && play->Interactable() && play->GetTransform().LocalScale().x > 0.99f;
    }
    // Whether every furniture piece is dressed in its grey material (and none only partly).
    [[nodiscard]] bool FurnitureGrey() {
        int grey = 0;
        int pieces = 0;
        for (const auto& switcher : run->Find<Main::Scripts::RoomNavMeshSystem::WaitingPlaceHolder>()->colorSwitchers) {
            ++pieces;
            // A piece without renderers starts as not grey, since the loops below would otherwise
            // leave it grey without having looked at anything.
            bool allGrey = !switcher->renderers.empty();
            for (const auto& renderer : switcher->renderers) {
                // Materials are compared by name, so a separate instance of the grey material
                // still counts. One part in another material is enough to make the piece not grey.
                for (const Engine::Material& worn : renderer->Materials()) allGrey = allGrey && worn.Name() == switcher->greyMaterial.Name();
            }
            grey += allGrey ? 1 : 0;
        }
        EXPECT_GT(pieces, 0);
        // With 3 of 5 pieces grey this reports a failure and the method returns false, so a
        // half-done change can't pass as either state.
        EXPECT_TRUE(grey == 0 || grey == pieces) << "the furniture is greyed all together or not at all";
        return pieces > 0 && grey == pieces;
    }

    // Counts the rewarded results of one reward type.
    struct ResultCounter {
        ResultCounter(RWManager& ads, std::string type) {
            // The handler keeps a pointer to this counter, so the counter must stay where it was
            // built. It counts failed results as well as paid ones, because the outcome is not
            // looked at.
            listening = ads.OnRewardedAdResultCallback.Subscribe([this, type](RWCallback, const std::string& heard, bool) {
                if (heard == type) ++count;
            });
        }
        int count = 0;
        Engine::Subscription listening;
    };
};

TEST_F(ResidentButtonsTest, AnUnlockVideoAskedOnceShowsTheWomanStoresHerFlagAndReArmsEverySpinner) {
    OpenRoom();
    RunFor(kVideoFound);
    SimUpgradeButtonsHandler& buttons = Buttons();
    Sim& woman = *Sims().SimWoman;
    ASSERT_FALSE(woman.GetGameObject().ActiveInHierarchy()) << "hidden until unlocked";
    ASSERT_TRUE(Shown(buttons.womanUnlockButton));
    ASSERT_FALSE(Shown(buttons.womanUpgradeButton));
    ASSERT_FALSE(buttons.spinnerMan->GetGameObject().ActiveSelf()) << "the man's spinner has found a video";
    // Listening starts before the first tap, so a result that came too early would be counted too.
    ResultCounter results(*RWManager::Instance(), std::string(SimUpgradeButtonsHandler::WomanUnlockReward));

    ASSERT_TRUE(Tap(buttons.womanUnlockButton));
    // The request is pending as soon as the tap is handled, and the cleared flag is what the
    // second tap runs into.
    EXPECT_TRUE(buttons.womanUnlockChoice->IsPending());
    EXPECT_FALSE(buttons.womanClickable);
    // A second tap while the video plays asks for nothing.
    ASSERT_TRUE(Tap(buttons.womanUnlockButton));
    RunFor(kVideoWatched);
    // Both taps together take less than 0.1 s, well within the one-second video, so a second
    // request would have shown up as a second result or a pending choice.
    EXPECT_EQ(results.count, 1);

    EXPECT_TRUE(woman.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(PlayerPrefKeys::GetIsSimUnlocked(kWomanId));
    EXPECT_TRUE(buttons.womanClickable);
    EXPECT_TRUE(Shown(buttons.womanUpgradeButton));
    EXPECT_FALSE(Shown(buttons.womanUnlockButton));
    EXPECT_FALSE(PlayerPrefKeys::GetIsSimUnlocked(kPetId));
    EXPECT_TRUE(Shown(buttons.petUnlockButton));
    // Her video used up the loaded one: every offer checks again.
    for (const auto* spinner : {buttons.spinnerMan.Get(), buttons.spinnerPet.Get(), buttons.spinnerWoman.Get()}) {
        // A spinner that was set going again may already have found the next video, so either
        // state is accepted here.
        EXPECT_TRUE(spinner->GetGameObject().ActiveSelf() || spinner->IsVideoReady());
    }
    EXPECT_TRUE(buttons.spinnerMan->GetGameObject().ActiveSelf()) << "the man's spinner turns again";
}

TEST_F(ResidentButtonsTest, AFailedVideoLeavesThePetLockedAndItsOfferOpenAgain) {
    OpenRoom();
    RunFor(kVideoFound);
    SimUpgradeButtonsHandler& buttons = Buttons();
    ASSERT_TRUE(Tap(buttons.petUnlockButton));
    ASSERT_TRUE(buttons.petUnlockChoice->IsPending());
    // The network says the video was not finished, before the player's own answer comes.
    RWManager::Instance()->OnRewardedAdResultCallback.Invoke(RWCallback::Fail, std::string(SimUpgradeButtonsHandler::PetUnlockReward), false);
    // Checked before another frame runs: the failure settles the request within the Invoke call
    // itself.
    EXPECT_TRUE(buttons.petClickable);
    EXPECT_FALSE(buttons.petUnlockChoice->IsPending());
    // Long enough for the video's real answer to arrive after the request has been settled.
    RunFor(kVideoWatched);
    EXPECT_FALSE(Sims().SimPet->GetGameObject().ActiveInHierarchy()) << "the late answer of a settled request unlocks nothing";
    EXPECT_FALSE(PlayerPrefKeys::GetIsSimUnlocked(kPetId));
    EXPECT_TRUE(Shown(buttons.petUnlockButton));
    // Once the spinner has a video again, the offer takes a tap and pays.
    RunFor(kVideoFound);
    ASSERT_TRUE(Tap(buttons.petUnlockButton));
    EXPECT_TRUE(buttons.petUnlockChoice->IsPending());
    RunFor(kVideoWatched);
    EXPECT_TRUE(PlayerPrefKeys::GetIsSimUnlocked(kPetId));
}

TEST_F(ResidentButtonsTest, TheUpgradeScreenGreysTheRoomOpensOnlyHerItemsAndItsExitSendsHerWalkingDownstairs) {
    Launch();
    // Saved between Launch and OpenRoom, so the room opens with her upgrade button in place of the
    // unlock offer.
    PlayerPrefKeys::SetSimUnlocked(kWomanId);
    OpenRoom();
    RunFor(kVideoFound);
    SimUpgradeButtonsHandler& buttons = Buttons();
    const SimButtonsAnimationHandler& slides = *buttons.simButtonsAnimationHandler;
    Sim& woman = *Sims().SimWoman;
    ASSERT_TRUE(Shown(buttons.womanUpgradeButton));
    ASSERT_TRUE(PlayButtonOpen());

    ASSERT_TRUE(Tap(buttons.womanUpgradeButton));
    // The state changes with the tap itself, before the buttons have finished sliding.
    EXPECT_NE(dynamic_cast<Main::Scripts::Sims::StateMachine::UpgradeState*>(woman.simStateManager->currentState.Get()), nullptr);
    // The wait follows the handler's own duration with 0.5 s added, so the slots have come to rest
    // and can be compared with their exact end position.
    RunFor(slides.duration + 2 * 0.2 + 0.1);
    for (const auto& slot : slides.buttons) EXPECT_FLOAT_EQ(slot->AnchoredPosition().y, slides.downPosY);
    EXPECT_TRUE(slides.exitButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(buttons.womanUpgradeButton->Interactable());
    EXPECT_FALSE(PlayButtonOpen());
    EXPECT_TRUE(FurnitureGrey());
    for (const int id : {9, 10, 11}) EXPECT_TRUE(ItemOf(id).CanClickable()) << "her item " << id;
    // A sample of the others: 3 is furniture, 12 the pet's item and 13 one of the man's.
    for (const int id : {3, 12, 13}) EXPECT_FALSE(ItemOf(id).CanClickable()) << "not hers: " << id;

    ASSERT_TRUE(Tap(buttons.exitButton));
    EXPECT_NE(dynamic_cast<Main::Scripts::Sims::StateMachine::PatrollingState*>(woman.simStateManager->currentState.Get()), nullptr);
    // State, floor, colours and items are checked right after the tap; only the buttons need the
    // wait further down.
    EXPECT_EQ(woman.simStateManager->CurrentFloor(), Main::Scripts::Sims::Floor::First);
    EXPECT_FALSE(FurnitureGrey());
    for (const int id : {9, 10, 11}) EXPECT_FALSE(ItemOf(id).CanClickable());
    EXPECT_TRUE(ItemOf(3).CanClickable());
    // Longer than the wait on the way in, as the play button must be back at full size and the
    // woman on her way.
    RunFor(slides.duration + 2 * 0.2 + 1.0);
    for (const auto& slot : slides.buttons) EXPECT_FLOAT_EQ(slot->AnchoredPosition().y, slides.upPosY);
    EXPECT_FALSE(slides.exitButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(buttons.womanUpgradeButton->Interactable());
    EXPECT_TRUE(PlayButtonOpen()) << "the play button is back";
    EXPECT_TRUE(woman.simNavMeshHandler->agent->IsOnNavMesh());
    // The height tells the floors apart in the scene itself, where CurrentFloor gives only what
    // the state manager has stored.
    EXPECT_LT(woman.GetTransform().Position().y, 0.5f) << "walking the first floor";
}

TEST_F(ResidentButtonsTest, TheBonusPromptSlidesTheButtonsAwayWithoutTheExitButton) {
    OpenRoom();
    RunFor(kVideoFound);
    SimUpgradeButtonsHandler& buttons = Buttons();
    SimButtonsAnimationHandler& slides = *buttons.simButtonsAnimationHandler;
    // The prompt is opened directly instead of by a tap, and its callback does nothing, as only
    // the buttons' reaction matters.
    run->Find<BonusUI>()->ShowPrompt(0, Main::Scripts::GamePlay::PromptType::Sock, [] {});
    RunFor(slides.duration + 2 * 0.2 + 0.1);
    for (const auto& slot : slides.buttons) EXPECT_FLOAT_EQ(slot->AnchoredPosition().y, slides.downPosY);
    // This sets the prompt apart from the upgrade screen, which uses the same slide but brings in
    // the exit button.
    EXPECT_FALSE(slides.exitButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(buttons.womanUnlockButton->Interactable());
    EXPECT_FALSE(PlayButtonOpen());
}

// The buttons at rest leave every furniture label free to be tapped, on a
// phone of the common shape, on a tall one and held sideways.
TEST_F(ResidentButtonsTest, TheButtonsCoverNoFurnitureLabel) {
    for (const Engine::Vector2 size : {Engine::Vector2{540.0f, 960.0f}, Engine::Vector2{562.0f, 1218.0f}, Engine::Vector2{960.0f, 540.0f},
                                       Engine::Vector2{1920.0f, 1080.0f}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        run.reset();
        Launch();
        // The size is set before the scene opens, so buttons and labels are laid out for it from
        // the start.
        World().System<Engine::Screen>().SetSize(size);
        OpenRoom();
        RunFor(kVideoFound);
        // About half a label's height, so that no part of one slips under a button.
        const float margin = 0.035f * std::min(size.x, size.y);
        // Ids 0 to 8 are the furniture; the residents' own items start at 9.
        for (int id = 0; id < 9; ++id) {
            const auto at = World().System<Engine::Input>().ScreenPointOf(*ItemOf(id).itemWorldCanvasHandler->worldCanvasHolder);
            ASSERT_TRUE(at.has_value()) << "item " << id;
            for (const auto& slot : Buttons().simButtonsAnimationHandler->buttons) {
                const Engine::Rect button = slot->ScreenRect();
                // The button's rectangle is widened by the margin on all four sides. With a margin
                // of 18.9, a button from x 100 to 180 covers label centres between 81.1 and 198.9,
                // if the height matches as well.
                const bool under = at->x > button.x - margin && at->x < button.x + button.width + margin &&
                                   at->y > button.y - margin && at->y < button.y + button.height + margin;
                EXPECT_FALSE(under) << "item " << id << "'s label at " << at->x << ", " << at->y << " is under a resident button";
            }
        }
    }
}

// Which residents' buttons say "MAX", by their items' levels: the woman
// and man need all three items at the top, the pet only its first.
TEST_F(ResidentButtonsTest, MaxShowsOnlyWhenEveryItemThatCountsIsAtTheTop) {
    struct Case {
        const char* what;
        // Indexed by item id: 9 to 11 are the woman's, 12 is the pet's and 13 to 15 are the man's.
        std::array<int, 16> levels;
        bool womanMax;
        bool manMax;
        bool petMax;
    };
    std::array<int, 16> none{};
    std::array<int, 16> womanTwoOfThree = none;
    womanTwoOfThree[9] = womanTwoOfThree[10] = 6;
    // One level below the top value of 6, so a check that looked at only some of her items would
    // be caught.
    womanTwoOfThree[11] = 5;
    std::array<int, 16> womanAndPet = none;
    womanAndPet[9] = womanAndPet[10] = womanAndPet[11] = womanAndPet[12] = 6;
    std::array<int, 16> manAll = none;
    manAll[13] = manAll[14] = manAll[15] = 6;
    const std::array<Case, 4> cases{{
        {"nothing at the top", none, false, false, false},
        {"two of her three", womanTwoOfThree, false, false, false},
        {"all of hers and the pet's one", womanAndPet, true, false, true},
        {"all of his", manAll, false, true, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.reset();
        Launch();
        // The levels and the unlock flags must be in the save before OpenRoom, as the labels are
        // read right after the scene's first frames.
        TestSupport::MetaSceneRun::SaveItemLevels(c.levels);
        for (const int id : {0, 1, 2}) PlayerPrefKeys::SetSimUnlocked(id);
        OpenRoom();
        SimUpgradeButtonsHandler& buttons = Buttons();
        // Comparing with the expected bool catches a missing "MAX" as well as one shown too early.
        EXPECT_EQ(buttons.womanUpgradeTMP->GetText() == "MAX", c.womanMax);
        EXPECT_EQ(buttons.manUpgradeTMP->GetText() == "MAX", c.manMax);
        EXPECT_EQ(buttons.petUpgradeTMP->GetText() == "MAX", c.petMax);
        // The arrow is the opposite of the label: it must be gone exactly when "MAX" is shown.
        EXPECT_EQ(buttons.womanUpgradeArrow->ActiveSelf(), !c.womanMax);
        EXPECT_EQ(buttons.womanUpgradeArrowBG->ActiveSelf(), !c.womanMax);
        EXPECT_EQ(buttons.manUpgradeArrow->ActiveSelf(), !c.manMax);
        EXPECT_EQ(buttons.petUpgradeArrow->ActiveSelf(), !c.petMax);
    }
}

} // namespace
} // namespace Huedeck::Testing
