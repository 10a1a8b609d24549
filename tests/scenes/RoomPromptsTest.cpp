// The room's two prompts through the player's taps: the bonus-level offer
// that an item's upgrade brings when a bonus level is due, and the
// out-of-stars prompt of taps the player cannot pay for.
#include "tests/scenes/RoomFixture.h"

#include "ads/RWManager.h"
#include "engine/input/Input.h"
#include "framework/BouncyButton.h"
#include "framework/UIManager.h"
#include "map/AdventureUI.h"
#include "puzzle/InGameUI.h"
#include "rewards/CardSwapIllustration.h"
#include "rewards/OutOfStarUI.h"
#include "room/BonusPrompt.h"
#include "room/BonusUI.h"
#include "shell/FeatureTunables.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "tests/support/SceneObjects.h"

#include <stdexcept>

namespace Huedeck::Testing {
namespace {

using Main::Scripts::PlayerPrefKeys;
using ProgressionMap::ItemPrefKeys;
using PromptType = BonusUI::PromptType;

// The desk's first level costs one star, so of the five stars the tests give, one upgrade leaves
// four.
constexpr int kDesk = 3;
// Long enough for every star icon of a spend to land and an upgrade's animation to end.
constexpr double kSettle = 2.0;

// Adds to the room fixture what the prompt tests share. The accessors look their component up in
// the current scene at every call and dereference it unchecked, so they need OpenRoom to have run
// and must not be used once the game scene has replaced the room.
class RoomPromptsTest : public RoomTest {
protected:
    [[nodiscard]] BonusUI& Bonus() { return *TestSupport::FindInScene<BonusUI>(World()); }
    [[nodiscard]] OutOfStarUI& OutOfStars() { return *TestSupport::FindInScene<OutOfStarUI>(World()); }
    [[nodiscard]] Kiln::UI::UIManager& Ui() { return *TestSupport::FindInScene<Kiln::UI::UIManager>(World()); }
    // Null counts as not shown, and a prompt that is itself active under an inactive parent is
    // hidden too.
    [[nodiscard]] static bool Shown(const Engine::Component* component) {
        return component != nullptr && component->GetGameObject().ActiveInHierarchy();
    }
    // A finger's tap on an interface element; false when it is not on screen.
    bool TapElement(const Engine::Component& element) {
        if (!World().System<Engine::Input>().TapObject(element.GetGameObject())) return false;
        // Two and a half frames at 60 per second, so that the tap has had its effect before the
        // caller checks it.
        RunFor(2.5 / 60.0);
        return true;
    }
    // The desk paid with one of five stars: its upgrade starts at once.
    void UpgradeTheDesk() {
        ASSERT_TRUE(TapItem(kDesk));
        // Steps one frame at a time, for at most 180 frames (3 s), and stops in the frame the
        // level rises. Callers thus see the state right at the upgrade, before the prompt's panel
        // has had time to appear. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        for (int frame = 0; frame < 180 && LevelOf(kDesk) == 0; ++frame) RunFor(1.0 / 60.0);
        ASSERT_EQ(LevelOf(kDesk), 1);
    }
};

// The saved state an upgrade finds, and whether a bonus level must then be due. The counter is its
// value before the upgrade.
struct DueCase {
    int level;
    bool firstSeen;
    int counter;
    bool due;
};

class BonusDueTest : public RoomPromptsTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(BonusDueTest, AnUpgradeMakesABonusLevelDueAtTheFirstAppearanceOnceAndThenByFrequency) {
    const DueCase& row = GetParam();
    Launch();
    SetStars(5);
    OpenRoom();
    // The room's own start has run; the saved state of the case is what the upgrade reads.
    PlayerPrefKeys::SetCurrentLevel(row.level);
    ItemPrefKeys::SetBonusLevelFirstAppearingAlreadySeen(row.firstSeen);
    ItemPrefKeys::SetBonusLevelCounter(row.counter);
    UpgradeTheDesk();
    // The saved flag, the prompt's own state and the interface's shared block on room taps have to
    // agree as soon as the desk has risen. The panel itself follows later, hence the wait before
    // the last check.
    EXPECT_EQ(ItemPrefKeys::BonusLevelReady(), row.due);
    EXPECT_EQ(Bonus().isPromptOnShow, row.due);
    EXPECT_EQ(Ui().promptOpen, row.due);
    // At level 6 the first appearance must end up marked as seen, whether this upgrade used it or
    // an earlier one did. Other levels pass through the right-hand side.
    EXPECT_TRUE(ItemPrefKeys::BonusLevelFirstAppearingAlreadySeen() || row.level != 6);
    RunFor(0.6);
    EXPECT_EQ(Shown(Bonus().sockPrompt.Get()), row.due);
}

// Level 6 unseen is due even with a counter of 0. Once seen, only the counter decides: 5 is due at
// levels 6 and 12, while 4 is not, so the upgrade itself does not tip 4 over. Levels 5 and 7 show
// that the first appearance belongs to level 6 alone.
INSTANTIATE_TEST_SUITE_P(RoomPrompts, BonusDueTest,
                         ::testing::Values(DueCase{6, false, 0, true}, DueCase{6, true, 0, false}, DueCase{6, true, 5, true},
                                           DueCase{5, false, 4, false}, DueCase{7, false, 4, false},
                                           DueCase{12, true, 5, true}, DueCase{12, true, 4, false}));

TEST_F(RoomPromptsTest, TheClaimStartsTheThemesBonusLevelAsThePlayButtonDoes) {
    Launch();
    SetStars(5);
    ItemPrefKeys::SetBonusLevelReady(true);
    // Index 1 selects the plate. The cases above, which save no index, get the sock.
    ItemPrefKeys::SetBonusLevelPromptIndex(1);
    OpenRoom();
    std::vector<PromptType> claimed;
    int opened = 0;
    int closed = 0;
    // The lambdas hold references to the three locals above. Locals are destroyed in reverse
    // order, so these outlive the subscriptions.
    const Engine::Subscription a = Bonus().OnOfferResultCallback.Subscribe([&claimed](PromptType type) { claimed.push_back(type); });
    const Engine::Subscription b = Bonus().OnPromptOpen.Subscribe([&opened] { ++opened; });
    const Engine::Subscription c = Bonus().OnPromptClose.Subscribe([&closed] { ++closed; });
    UpgradeTheDesk();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Bonus().lastCalledPrompt, PromptType::Plate);
    RunFor(0.8);
    BonusPrompt* plate = Bonus().platePrompt.Get();
    // Also stops the test on a null plate, which the next lines dereference.
    ASSERT_TRUE(Shown(plate));
    EXPECT_EQ(plate->GetTransform().Find("PanelHolder/Reward")->GetGameObject().GetComponent<Engine::Text>()->GetText(),
              "EARN x3 STARS!");
    // Room taps wait while it is up, and the play button has made way.
    ASSERT_TRUE(TapItem(0));
    // The tap landed, as TapItem says, but was not acted on: 5 stars less the desk's 1 are still
    // 4.
    EXPECT_EQ(Stars(), 4);
    Kiln::UI::BouncyButton* play = TestSupport::FindInScene<Kiln::UI::AdventureUI>(World())->playButton.Get();
    EXPECT_FALSE(play->Interactable());
    ASSERT_TRUE(TapElement(*plate->claimBtn));
    EXPECT_EQ(claimed, std::vector<PromptType>{PromptType::Plate});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Bonus().isPromptOnShow);
    // From here on the room's objects, such as plate and play, are no longer used; the header is
    // looked up in the new scene.
    ASSERT_TRUE(run->RunUntilScene(Scenes::kGame));
    RunFor(0.2);
    // The game scene plays the bonus level: its header, not the level's number.
    auto* screen = TestSupport::FindInScene<Kiln::UI::InGame::InGameUI>(World());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->BonusLevelHeader(), nullptr);
    EXPECT_TRUE(screen->BonusLevelHeader()->ActiveInHierarchy());
    // Claiming does not use up the flag: it is still set when the bonus level is on screen.
    EXPECT_TRUE(ItemPrefKeys::BonusLevelReady());
}

TEST_F(RoomPromptsTest, AClaimIsAnsweredOnceAndASecondShowingWhileOneIsUpIsIgnored) {
    OpenRoom();
    int starts = 0;
    // The first request holds the screen. The sock's request is dropped, not queued, so its
    // callback must not run even when its claim is called directly below.
    Bonus().ShowPrompt(0, PromptType::Book, [&starts] { ++starts; });
    Bonus().ShowPrompt(0, PromptType::Sock, [&starts] { ++starts; });
    RunFor(0.6);
    EXPECT_TRUE(Shown(Bonus().bookPrompt.Get()));
    EXPECT_FALSE(Shown(Bonus().sockPrompt.Get()));
    Bonus().bookPrompt->ClaimBtnClicked();
    Bonus().bookPrompt->ClaimBtnClicked();
    Bonus().sockPrompt->ClaimBtnClicked();
    EXPECT_EQ(starts, 1);
}

TEST_F(RoomPromptsTest, TypesOutsideTheSixThemesAreOutOfRangeAndLeaveTheRoomAsItWas) {
    OpenRoom();
    // The throw has to come before any state changes. A promptOpen left true with no panel to
    // close would make the room ignore taps.
    EXPECT_THROW(Bonus().ShowPrompt(0, PromptType::None, [] {}), std::out_of_range);
    EXPECT_THROW(Bonus().ShowPrompt(0, 7, [] {}), std::out_of_range);
    EXPECT_FALSE(Bonus().isPromptOnShow);
    EXPECT_FALSE(Ui().promptOpen);
}

TEST_F(RoomPromptsTest, NoBonusPromptDuringTheRoomTutorial) {
    OpenRoom();
    // Set after the room has opened, so the room started without its tutorial and the refusal
    // comes from ShowPrompt reading the flag when called. Unlike a bad type, this is refused
    // silently.
    PlayerPrefKeys::SetIsRoomFTUE(1);
    Bonus().ShowPrompt(0, PromptType::Sock, [] {});
    RunFor(0.6);
    EXPECT_FALSE(Bonus().isPromptOnShow);
    EXPECT_FALSE(Shown(Bonus().sockPrompt.Get()));
}

TEST_F(RoomPromptsTest, OnlyAPromptShownWithAnIdIsRemembered) {
    OpenRoom();
    Bonus().ShowPrompt(0, PromptType::Fabric, [] {});
    EXPECT_FALSE(BonusUI::GetPromptShown(PromptType::Fabric, 0));
    // Claiming closes the first prompt; while it was up, the second showing would be ignored.
    Bonus().fabricPrompt->ClaimBtnClicked();
    Bonus().ShowPrompt(4, PromptType::Fabric, [] {});
    EXPECT_TRUE(BonusUI::GetPromptShown(PromptType::Fabric, 4));
    // The saved key joins the theme's name and the id, so renaming a theme would make the game
    // forget prompts already shown.
    EXPECT_EQ(Engine::Preferences().GetInt("prompt_Fabric_4", 0), 1);
}

TEST_F(RoomPromptsTest, ThePromptsCardsTradePlacesWhileShownAndAreBackInPlaceWhenHidden) {
    OpenRoom();
    BonusPrompt& sock = *Bonus().sockPrompt;
    auto* cards = sock.GetGameObject().GetComponentInChildren<Main::Scripts::UserInterface::CardSwapIllustration>(true);
    ASSERT_NE(cards, nullptr);
    // Both places are read before the prompt is first shown, while the cards are still at rest.
    const Engine::Vector3 first = cards->card1->GetTransform().LocalPosition();
    const Engine::Vector3 second = cards->card2->GetTransform().LocalPosition();
    Bonus().ShowPrompt(0, PromptType::Sock, [] {});
    RunFor(0.5 + 0.9);
    EXPECT_LT((cards->card1->GetTransform().LocalPosition() - second).Magnitude(), 0.5f);
    RunFor(0.4);
    sock.GetGameObject().SetActive(false);
    // Compared exactly, without the tolerance used above: hiding must put the cards back on their
    // starting places, wherever the swap had got to.
    EXPECT_EQ(cards->card1->GetTransform().LocalPosition(), first);
    EXPECT_EQ(cards->card2->GetTransform().LocalPosition(), second);
    EXPECT_FALSE(cards->IsPlaying());
}

// Out-of-stars prompt: the desk needs one star and the player has none.
class OutOfStarsTest : public RoomPromptsTest {
protected:
    // A tap on the desk, then time for its note to float away.
    void TapTheDeskUnpaid() {
        ASSERT_TRUE(TapItem(kDesk));
        // The wait matters to tests that tap twice: while a note floats, another unpaid tap
        // neither starts a second one nor asks for the prompt.
        RunFor(1.2);
    }
    [[nodiscard]] bool Open() { return OutOfStars().IsOpen(); }
};

TEST_F(OutOfStarsTest, TheVeryFirstOutOfStarTapEverOpensThePromptAtOnce) {
    OpenRoom();
    ASSERT_TRUE(TapItem(kDesk));
    EXPECT_EQ(ObjectsNamed("OutOfStarsHint"), 1);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Ui().promptOpen);
    // The first prompt ever uses up this flag and leaves the visit count at 0; later visits go by
    // the frequencies.
    EXPECT_TRUE(OutOfStarUI::OutOfStarCountFirstAppear());
    EXPECT_EQ(OutOfStarUI::OutOfStarCount(), 0);
    const Engine::Transform& panel = OutOfStars().bgHolder->GetTransform();
    EXPECT_EQ(panel.Find("Offer")->GetGameObject().GetComponent<Engine::Text>()->GetText(), "GET 3 EXTRA STARS!");
    EXPECT_EQ(panel.Find("Amount")->GetGameObject().GetComponent<Engine::Text>()->GetText(), "+3");
    // The no-thanks button waits for its delay.
    EXPECT_FALSE(Shown(OutOfStars().noThanksButton.Get()));
    RunFor(2.1);
    ASSERT_TRUE(TapElement(*OutOfStars().noThanksButton));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Ui().promptOpen);
    EXPECT_EQ(EventsNamed("rejected-extra_stars").size(), 1u);
}

TEST_F(OutOfStarsTest, InALaterVisitTheFirstTapCountsTheVisitAndTheSecondOpensThePrompt) {
    Launch();
    OutOfStarUI::SetOutOfStarCountFirstAppear(true);
    OpenRoom();
    TapTheDeskUnpaid();
    EXPECT_FALSE(Open());
    // The visit count goes from 0 to 1, short of the frequency. The second tap opens the prompt
    // through the count of taps within the visit, and opening resets both counts.
    EXPECT_EQ(OutOfStarUI::OutOfStarCount(), 1);
    TapTheDeskUnpaid();
    EXPECT_TRUE(Open());
    EXPECT_EQ(OutOfStarUI::OutOfStarCount(), 0);
    EXPECT_EQ(OutOfStars().outOfStarPromptClickCount, 0);
}

TEST_F(OutOfStarsTest, AVisitWhoseFirstTapBringsTheCountToTheFrequencyOpensAtOnce) {
    Launch();
    OutOfStarUI::SetOutOfStarCountFirstAppear(true);
    // One visit is already counted, so the first tap makes it 2, which reaches the default
    // frequency.
    OutOfStarUI::SetOutOfStarCount(1);
    OpenRoom();
    TapTheDeskUnpaid();
    EXPECT_TRUE(Open());
}

TEST_F(OutOfStarsTest, FrequenciesOfZeroNeverOpenThePromptAndADamagedCountDoesNotWrap) {
    Launch();
    OutOfStarUI::SetOutOfStarCountFirstAppear(true);
    OutOfStarUI::SetOutOfStarCount(std::numeric_limits<int>::max());
    OpenRoom();
    OutOfStarUITunables::Of(World()).OutOfStarPromptFrequency = 0;
    OutOfStarUITunables::Of(World()).OutOfStarPromptClickFrequency = 0;
    // Four taps are twice what opens the prompt at the default frequencies. The visit count stays
    // at the largest int, as adding one would overflow.
    for (int tap = 0; tap < 4; ++tap) TapTheDeskUnpaid();
    EXPECT_FALSE(Open());
    EXPECT_EQ(OutOfStarUI::OutOfStarCount(), std::numeric_limits<int>::max());
}

// The room's tutorial locks every item but the couch, which the player can
// pay (a player who cannot is let out of the tutorial): a tap on another
// item floats no note, and the prompt's own check stays shut meanwhile.
TEST_F(OutOfStarsTest, DuringTheRoomTutorialNoPromptOpensAndALockedItemFloatsNoNote) {
    Launch();
    PlayerPrefKeys::SetIsRoomFTUE(1);
    SetStars(2);
    OpenRoom();
    ASSERT_TRUE(TapModel(kDesk));
    EXPECT_EQ(ObjectsNamed("OutOfStarsHint"), 0);
    // Called directly, past the item's lock, so that the prompt's own tutorial check is what
    // refuses. The first appearance stays unused for after the tutorial.
    OutOfStars().CheckOutOfStarPrompt();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(OutOfStarUI::OutOfStarCountFirstAppear());
    EXPECT_EQ(PlayerPrefKeys::IsRoomFTUE(), 1);
}

TEST_F(OutOfStarsTest, OneNoteFloatsAtATime) {
    OpenRoom();
    ASSERT_TRUE(TapItem(kDesk));
    // The first unpaid tap ever has opened the prompt. Left open, it would swallow the next tap,
    // and a count of one would say nothing about the notes.
    OutOfStars().ClosePrompt(false);
    ASSERT_TRUE(TapItem(0));
    EXPECT_EQ(ObjectsNamed("OutOfStarsHint"), 1);
    RunFor(1.2);
    ASSERT_TRUE(TapItem(0));
    EXPECT_EQ(ObjectsNamed("OutOfStarsHint"), 1) << "the first has gone, so the next floats";
}

TEST_F(OutOfStarsTest, AWatchedVideoAddsThreeStarsAndClosesWithoutARefusal) {
    OpenRoom();
    // Gives the ads time to have a video ready before the claim asks for one.
    RunFor(2.5);
    TapTheDeskUnpaid();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(TapElement(*OutOfStars().claimButton));
    // Stays set while the video's result is awaited; a failure clears it so that the claim works
    // again.
    EXPECT_TRUE(OutOfStars().isClicked);
    RunFor(5.0);
    EXPECT_EQ(Stars(), 3);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Ui().promptOpen);
    // The ad manager reports every result, and the prompt its own.
    EXPECT_EQ(EventsNamed("rw-Success-extra_stars").size(), 2u);
    EXPECT_TRUE(EventsNamed("rejected-extra_stars").empty());
}

TEST_F(OutOfStarsTest, AFailedVideoAddsNothingAndTheClaimCanBeTriedAgain) {
    OpenRoom();
    RunFor(2.5);
    TapTheDeskUnpaid();
    ASSERT_TRUE(TapElement(*OutOfStars().claimButton));
    // Answers the claim by hand while the requested video is still running. Its own result arrives
    // during the last wait and must not pay the three stars, because the prompt no longer expects
    // one.
    RWManager::Instance()->OnRewardedAdResultCallback.Invoke(RWCallback::Fail, "extra_stars", false);
    EXPECT_FALSE(OutOfStars().isClicked);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Stars(), 0);
    EXPECT_FALSE(EventsNamed("rw-Fail-extra_stars").empty());
    RunFor(5.0);
    EXPECT_EQ(Stars(), 0) << "the video asked for has been answered already";
}

} // namespace
} // namespace Huedeck::Testing
