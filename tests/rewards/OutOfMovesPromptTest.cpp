/*
 * Plays a level until its moves run out and checks the prompt that then offers extra ones: the
 * size of the offer, claiming it, giving up, and what a skipped video or another offer's result
 * does to it. Tests load a level with a small allowance, use it up by swapping two cards, then
 * read the prompt or drive it by taps, ad results and the world's clock. With debug ads on a claim
 * settles by itself; with the scripted service the test ends the video through Skip or Finish.
 */
#include "tests/rewards/RewardsSceneTest.h"

#include "engine/ui/Text.h"
#include "rewards/CardSwapIllustration.h"
#include "rewards/OutOfMovesPromptHandler.h"

#include <gtest/gtest.h>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Commands::CommandInvoker;
using UserInterface::OutOfMovesPromptHandler;

class OutOfMovesPromptTest : public RewardsSceneTest {
protected:
    void Play(int allowed) {
        Load(RewardsLevel(allowed));
        TapToStart();
    }
    // Swaps the top cards back and forth.
    void Moves(int count) {
        // An odd count leaves the two cards swapped and an even one puts them back. Neither solves
        // a RewardsLevel, so the level ends by running out of moves and not by a win.
        for (int i = 0; i < count; ++i) Swap(CardAt(0, 2), CardAt(1, 2));
    }
    // Makes the moves, the last one only until the prompt it brings opens.
    void MovesUntilPrompt(int count) {
        Moves(count - 1);
        // The last swap is tapped out here so that stepping can stop on the frame the prompt
        // opens. Tests that time the prompt's delays count from that frame.
        Tap(CardAt(0, 2));
        world.RunFor(0.3f);
        Tap(CardAt(1, 2));
        // The wait is capped at 120 frames. A failed assert below leaves only this helper, and the
        // calling test still runs on.
        for (int frame = 0; frame < 120 && !Shown(); ++frame) world.Step();
        ASSERT_TRUE(Shown());
    }
    [[nodiscard]] OutOfMovesPromptHandler& Prompt() const { return Find<OutOfMovesPromptHandler>(); }
    // The prompt can be found while it is hidden, so finding it proves nothing; its active state,
    // parents included, tells whether it is on screen.
    [[nodiscard]] bool Shown() const { return Prompt().GetGameObject().ActiveInHierarchy(); }
};

TEST_F(OutOfMovesPromptTest, TheOfferIsTheMovesMadeAndAtMostTen) {
    Play(12);
    Moves(12);
    ASSERT_TRUE(Shown());
    // Twelve moves were made, and the offer stops at ten.
    EXPECT_EQ(Prompt().offerCount, 10);
    EXPECT_EQ(Prompt().amountText->GetText(), "GET 10 EXTRA MOVES!");
    EXPECT_EQ(Prompt().littleAmountText->GetText(), "+10");
    EXPECT_TRUE(ads.Sent("extra_star-prompt-offered"));
}

TEST_F(OutOfMovesPromptTest, ClaimingTwiceInALevelOffersMovesFromTheHistoryOfEachMoment) {
    // With debug ads the claim is granted within the few frames Press steps, so no video has to be
    // finished by hand.
    RWManager::SetIsDebugAdsEnable(true);
    Play(3);
    Moves(3);
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(Input().CanHaveInput());
    EXPECT_EQ(Prompt().littleAmountText->GetText(), "+3");
    Press(*Prompt().claimBtn);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Input().CanHaveInput());
    // Counter starts again from zero on a claim, while MoveCount is the length of the history,
    // from which the next offer is worked out.
    EXPECT_EQ(Invoker().Counter(), 0);
    // Every second entry of the old history went, so one move is left in it.
    EXPECT_EQ(Invoker().MoveCount(), 1);
    EXPECT_TRUE(ads.Sent("claimed-extra_moves"));

    Moves(3);
    ASSERT_TRUE(Shown());
    // One entry left from before plus three new moves makes four, although the level allows only
    // three.
    EXPECT_EQ(Prompt().amountText->GetText(), "GET 4 EXTRA MOVES!");
    Press(*Prompt().claimBtn);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Invoker().Counter(), 0);
}

TEST_F(OutOfMovesPromptTest, TheGiveUpButtonFollowsAfterItsDelayAndFailsTheLevel) {
    Play(2);
    MovesUntilPrompt(2);
    EXPECT_FALSE(Prompt().retryBtn->GetGameObject().ActiveSelf());
    world.RunFor(1.9f);
    EXPECT_FALSE(Prompt().retryBtn->GetGameObject().ActiveSelf());
    // Press waits up to eight seconds for the button, so the delay is pinned only from below:
    // longer than 1.9 seconds after opening.
    Press(*Prompt().retryBtn);
    EXPECT_TRUE(ads.Sent("rejected-extra_moves"));
    int fails = 0;
    for (const auto& event : analytics->Events()) fails += event.kind == Engine::AnalyticsEventKind::LevelFailed ? 1 : 0;
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 1);
}

TEST_F(OutOfMovesPromptTest, APendingVideoKeepsTheGiveUpButtonAwayUntilItFails) {
    ads.service->videoAvailable = true;
    Play(2);
    Moves(2);
    Press(*Prompt().claimBtn);
    EXPECT_EQ(ads.service->VideoShows(), 1);
    // Three seconds is enough for the button to have appeared if the video were not holding it
    // back.
    world.RunFor(3.0f);
    EXPECT_FALSE(Prompt().retryBtn->GetGameObject().ActiveSelf());
    // A second claim while the video plays is ignored.
    Prompt().claimBtn->OnClick.Invoke();
    EXPECT_EQ(ads.service->VideoShows(), 1);

    ads.Skip();
    EXPECT_TRUE(Prompt().claimBtn->Interactable());
    // The delay ran out during the video, so the button comes within 30 frames and does not wait
    // its full time again.
    EXPECT_TRUE(WaitForButton(*Prompt().retryBtn, 0.5f));
    // Still two moves used: a skipped video grants nothing.
    EXPECT_EQ(Invoker().Counter(), 2);
    EXPECT_TRUE(Shown());
}

TEST_F(OutOfMovesPromptTest, AResultForAnotherOfferOnlyRestartsTheSpinner) {
    Play(2);
    Moves(2);
    // Switched off by hand so that the restart can be seen.
    Prompt().rewardedChoice->spinner->GetGameObject().SetActive(false);
    ads.manager->OnRewardedAdResultCallback.Invoke(RWCallback::Success, "multiply_stars", false);
    EXPECT_TRUE(Prompt().rewardedChoice->spinner->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Invoker().Counter(), 2);
}

TEST_F(OutOfMovesPromptTest, TheTwoCardsOfTheIllustrationTradePlaces) {
    Play(2);
    // The resting places are read before the prompt opens, because opening it sets the cards
    // moving.
    const Engine::Vector3 first = Prompt().cardSwap->card1->GetTransform().LocalPosition();
    const Engine::Vector3 second = Prompt().cardSwap->card2->GetTransform().LocalPosition();
    MovesUntilPrompt(2);
    world.RunFor(0.9f);
    EXPECT_TRUE(Near(Prompt().cardSwap->card1->GetTransform().LocalPosition(), second, 1e-2f));
    EXPECT_TRUE(Near(Prompt().cardSwap->card2->GetTransform().LocalPosition(), first, 1e-2f));
    // The first card ends drawn over the second.
    world.RunFor(0.5f);
    EXPECT_GT(Prompt().cardSwap->card1->GetTransform().GetSiblingIndex(), Prompt().cardSwap->card2->GetTransform().GetSiblingIndex());
}

TEST_F(OutOfMovesPromptTest, WithNoVideoLoadedTheClaimAsksForNoneWhileItsSpinnerTurns) {
    Play(2);
    MovesUntilPrompt(2);
    world.RunFor(0.6f);
    ExpectTheTapToWaitForAVideo(*Prompt().claimBtn);
    // The tap must not use up the choice, or a claim made once a video has loaded would be
    // ignored.
    EXPECT_FALSE(Prompt().alreadyClicked);
}

TEST_F(OutOfMovesPromptTest, AfterAVideoResultNoStillSpinnerIsLeftAlsoWhenThePromptOpensAgain) {
    ads.service->videoAvailable = true;
    Play(2);
    MovesUntilPrompt(2);
    Press(*Prompt().claimBtn);
    ads.Finish();
    world.RunFor(0.5f);
    ASSERT_FALSE(Shown());
    // The claim gave both moves back.
    MovesUntilPrompt(2);
    world.RunFor(1.5f);
    const Engine::GameObject* spinner = SpinnerOf(*Prompt().claimBtn);
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->ActiveInHierarchy());
    EXPECT_TRUE(Prompt().claimBtn->Interactable());
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
