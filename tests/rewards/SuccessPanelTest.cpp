/*
 * Wins levels with a chosen rating and checks the panel that follows: which stars are credited,
 * when its two buttons appear, and how video results change the choice. WinWith brings the panel
 * up, a test then takes the video offer or the continue button, and Collect lets the star flights
 * and the closing finish. The stars not yet paid are kept in the preferences and go down as the
 * player's total goes up, so tests read both.
 */
#include "tests/rewards/RewardsSceneTest.h"

#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "rewards/PanelChoice.h"
#include "rewards/SuccessPanelHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Kiln::Economy::GameEconomy;
using UserInterface::SuccessPanelHandler;

// A level won with a given rating, up to the moment the panel opens.
class SuccessPanelTest : public RewardsSceneTest {
protected:
    // Sets the rating directly on the star panel, so no level has to be solved, and only then
    // declares the win. On return the panel has registered the success, but its buttons may still
    // be growing; tests wait for those with WaitForButton or Press.
    void WinWith(int stars) {
        Load(RewardsLevel(10));
        TapToStart();
        StarPanel().CheckStars(stars);
        States().SuccessGame(false);
        world.RunFor(1.6f);
        ASSERT_TRUE(Panel().isAlreadySucceed);
    }
    // Runs until the panel has finished and shrunk away.
    void Collect() { world.RunFor(5.0f); }

    [[nodiscard]] SuccessPanelHandler& Panel() const { return Find<SuccessPanelHandler>(); }
    // The default of -1 tells a count that was never saved from one that was paid down to zero.
    [[nodiscard]] static int Pending() { return Engine::Preferences().GetInt("earned_star_count", -1); }
};

// One row of the reward table. The video flag picks which button is pressed, credited is what is
// added to the player's total, and offer is the text expected on the video offer.
struct RewardCase {
    int stars;
    bool video;
    int credited;
    const char* offer;
};

class RewardTableTest : public SuccessPanelTest, public ::testing::WithParamInterface<RewardCase> {};

// Without the video the player gets the rating itself. With it, ratings below three are filled up
// to three, as 2 and "+1" give 3, and a rating of three is doubled to 6.
TEST_P(RewardTableTest, CreditsTheStarsOfTheRewardTable) {
    const RewardCase& row = GetParam();
    RWManager::SetIsDebugAdsEnable(true);
    // Starting from ten shows that the reward is added to the total and does not replace it.
    GameEconomy::AdjustPlayerStar(10);
    WinWith(row.stars);
    // The whole rating is pending before a choice is made; the bonus of the video is not in it.
    EXPECT_EQ(Pending(), row.stars);
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    EXPECT_EQ(Panel().offerTMP->GetText(), row.offer);
    Press(row.video ? *Panel().choice->rwBtn : *Panel().choice->continueBtn);
    Collect();
    EXPECT_EQ(GameEconomy::PlayerStar(), 10 + row.credited);
    EXPECT_EQ(Pending(), 0);
    EXPECT_TRUE(ads.Sent(row.video ? "claimed_multiply_stars_" + std::to_string(row.stars) : "rejected-multiply_stars"));
    EXPECT_FLOAT_EQ(Panel().GetTransform().LocalScale().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(SuccessPanel, RewardTableTest,
                         ::testing::Values(RewardCase{0, false, 0, "+3"}, RewardCase{1, false, 1, "+2"},
                                           RewardCase{2, false, 2, "+1"}, RewardCase{3, false, 3, "X2"},
                                           RewardCase{0, true, 3, "+3"}, RewardCase{1, true, 3, "+2"},
                                           RewardCase{2, true, 3, "+1"}, RewardCase{3, true, 6, "X2"}));

TEST_F(SuccessPanelTest, TheStarsAreCreditedOneAtATimeAsTheirFlightsStart) {
    WinWith(3);
    Press(*Panel().choice->continueBtn);
    // Press has already stepped a few frames, in which the first flight started, so the list
    // begins at 1 and not at 0.
    std::vector<int> seen{GameEconomy::PlayerStar()};
    for (int frame = 0; frame < 90; ++frame) {
        world.Step();
        // Each change is recorded on its frame, so two stars credited together would leave a gap
        // such as 1, 3.
        if (GameEconomy::PlayerStar() != seen.back()) seen.push_back(GameEconomy::PlayerStar());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // The pending count shrinks with them, so a game closed now would credit nothing twice.
    EXPECT_EQ(Pending(), 0);
}

TEST_F(SuccessPanelTest, TheContinueButtonWaitsForItsDelayAfterTheOffer) {
    ads.service->videoAvailable = true;
    WinWith(2);
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    // Together with the wait below this puts the button between 1.5 and 3 seconds after the offer
    // became pressable.
    world.RunFor(1.5f);
    EXPECT_FALSE(Panel().choice->continueBtn->GetGameObject().ActiveSelf());
    EXPECT_TRUE(WaitForButton(*Panel().choice->continueBtn, 1.5f));
}

TEST_F(SuccessPanelTest, ASecondOpenStarsChangesNothing) {
    ads.service->videoAvailable = true;
    WinWith(2);
    // A rating of three would turn the offer into "X2", so the text checked below also shows that
    // the first call stands.
    Panel().OpenStars(3);
    EXPECT_EQ(Panel()._starCount, 2);
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    EXPECT_EQ(Panel().offerTMP->GetText(), "+1");
}

TEST_F(SuccessPanelTest, AfterAChoiceFurtherClicksAreIgnored) {
    RWManager::SetIsDebugAdsEnable(true);
    WinWith(1);
    ASSERT_TRUE(WaitForButton(*Panel().choice->continueBtn));
    Press(*Panel().choice->continueBtn);
    // Invoked directly, since a tap might not reach the button any more. If the click counted, the
    // debug ad would raise the reward from one star to three.
    Panel().choice->rwBtn->OnClick.Invoke();
    Collect();
    EXPECT_EQ(GameEconomy::PlayerStar(), 1);
}

TEST_F(SuccessPanelTest, AResultForAnotherOfferOnlyRestartsTheSpinner) {
    ads.service->videoAvailable = true;
    WinWith(2);
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    ASSERT_FALSE(Panel().choice->rewardedChoice->spinner->GetGameObject().ActiveSelf()) << "a video was there to offer";
    // Another offer's video used up the one that was loaded.
    ads.service->videoAvailable = false;
    ads.manager->OnRewardedAdResultCallback.Invoke(RWCallback::Success, "claimed_move", false);
    EXPECT_TRUE(Panel().choice->rewardedChoice->spinner->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Panel().choice->rwBtn->Interactable()) << "the offer waits for the next video";
    // Long enough for a wrongly accepted result to start crediting stars.
    world.RunFor(1.0f);
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
    EXPECT_FALSE(Panel().choice->alreadyClicked);
}

TEST_F(SuccessPanelTest, AFailedVideoOffersTheChoiceAgainAndAfterTheDelayShowsTheContinueButton) {
    ads.service->videoAvailable = true;
    WinWith(2);
    Press(*Panel().choice->rwBtn);
    EXPECT_EQ(ads.service->VideoShows(), 1);
    // The video plays past the continue button's turn.
    world.RunFor(3.0f);
    EXPECT_FALSE(Panel().choice->continueBtn->GetGameObject().ActiveSelf());
    ads.Skip();
    EXPECT_FALSE(Panel().choice->alreadyClicked);
    EXPECT_TRUE(Panel().choice->rwBtn->Interactable());
    // The continue button's delay passed while the video played, so it is due soon after the
    // failure.
    EXPECT_TRUE(WaitForButton(*Panel().choice->continueBtn, 1.0f));
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
}

TEST_F(SuccessPanelTest, ASkippedLevelShowsThreeEmptyStarsAndItsVideoPaysThree) {
    RWManager::SetIsDebugAdsEnable(true);
    Load(RewardsLevel(10));
    TapToStart();
    // The skip is reported before the success, as this path has no rating from CheckStars.
    Input().OnLevelSkipped();
    States().SuccessGame(true);
    world.RunFor(1.6f);
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    for (const auto& star : Panel().starPanelStars) {
        // Child 0 is the empty star and child 1 the filled one.
        EXPECT_TRUE(star->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
        EXPECT_FALSE(star->GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
    }
    Press(*Panel().choice->rwBtn);
    Collect();
    // Nothing was earned, so all three stars come from the video, as in the table's row for a
    // rating of zero.
    EXPECT_EQ(GameEconomy::PlayerStar(), 3);
}

TEST_F(SuccessPanelTest, WithNoVideoLoadedTheOfferAsksForNoneWhileItsSpinnerTurns) {
    WinWith(2);
    world.RunFor(1.0f);
    ExpectTheTapToWaitForAVideo(*Panel().choice->rwBtn);
    EXPECT_FALSE(Panel().choice->alreadyClicked);
}

TEST_F(SuccessPanelTest, AfterAVideoResultNoStillSpinnerIsLeftOnTheOffer) {
    ads.service->videoAvailable = true;
    WinWith(2);
    Press(*Panel().choice->rwBtn);
    ads.Skip();
    // Gives the spinner time to go away after the result; only its state after that matters.
    world.RunFor(1.5f);
    const Engine::GameObject* spinner = SpinnerOf(*Panel().choice->rwBtn);
    ASSERT_NE(spinner, nullptr);
    // A video is there to offer again, so the spinner has gone and the offer takes presses.
    EXPECT_FALSE(spinner->ActiveInHierarchy());
    EXPECT_TRUE(Panel().choice->rwBtn->Interactable());
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
