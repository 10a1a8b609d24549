/*
 * Checks what a finished bonus level pays, how the stars reach the balance, and that no path pays
 * them twice. Each scene test brings a bonus level to its open panel through WinBonusLevel, then
 * takes either the video button or the continue button and lets the star flights play out. The
 * reward lives in two saved values, the balance and the count of stars still pending, and the
 * tests watch that the two move together. Remote values set the amounts and have to be changed
 * before the panel opens.
 */
#include "tests/rewards/RewardsSceneTest.h"
#include "tests/support/RecordingPreferenceStore.h"

#include "economy/GameEconomy.h"
#include "engine/core/PreferenceStore.h"
#include "rewards/PanelChoice.h"
#include "puzzle/InGameUI.h"
#include "rewards/BonusSuccessPromptHandler.h"
#include "rewards/SuccessPanelHandler.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"
#include "shell/RemoteConfigsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {
namespace {

using Kiln::Economy::GameEconomy;
using ProgressionMap::ItemPrefKeys;
using UserInterface::BonusSuccessPromptHandler;

// A bonus level won (or skipped) up to the moment its panel opens.
class BonusSuccessPanelTest : public RewardsSceneTest {
protected:
    // Brings the scene to the open panel. The preferences come before Load because the scene opens
    // from them, and a skip is reported before the game is declared won. The 1.6 s let the panel
    // appear. A failed assertion here leaves only this helper, so the calling test would still run
    // on.
    void WinBonusLevel(bool skipped = false) {
        PlayerPrefKeys::SetCurrentLevel(7);
        ItemPrefKeys::SetBonusLevelReady(true);
        ItemPrefKeys::SetBonusLevelPromptIndex(2);
        Load(RewardsLevel(10));
        TapToStart();
        // The subscription is kept in the fixture so that it lasts through the test; the callback
        // counts into a member to reveal a panel that finishes twice.
        finished = Panel().OnFinished.Subscribe([this] { ++finishes; });
        if (skipped) Input().OnLevelSkipped();
        States().SuccessGame(skipped);
        world.RunFor(1.6f);
        ASSERT_TRUE(Panel().isAlreadySucceed);
    }
    void Collect() { world.RunFor(5.0f); }
    // The balance after every frame in which it changed, for `seconds`.
    std::vector<int> BalancesFor(float seconds) {
        // The list starts with the balance before any step, so a payout from nothing begins with
        // 0. Two credits within one frame would show up as a single value. A span of 2.5 s makes
        // 150 steps.
        std::vector<int> seen{GameEconomy::PlayerStar()};
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            world.Step();
            if (GameEconomy::PlayerStar() != seen.back()) seen.push_back(GameEconomy::PlayerStar());
        }
        return seen;
    }

    [[nodiscard]] BonusSuccessPromptHandler& Panel() const { return Find<BonusSuccessPromptHandler>(); }
    // The default of -1 tells a count that was never written from one that was paid down to 0.
    [[nodiscard]] static int Pending() { return Engine::Preferences().GetInt("earned_star_count", -1); }

    int finishes = 0;
    Engine::Subscription finished;
};

// One way to leave the panel: which button is pressed, whether the level was skipped, the stars it
// must credit and the advert event it must send.
struct BonusCase {
    bool video;
    bool skipped;
    int credited;
    const char* event;
};

// The scene fixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BonusRewardTest : public BonusSuccessPanelTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusRewardTest, PaysTheFixedStarsOrTheirMultipleWhateverTheRating) {
    const BonusCase& row = GetParam();
    RWManager::SetIsDebugAdsEnable(true);
    WinBonusLevel(row.skipped);
    // The bonus panel opens instead of the level's.
    EXPECT_FALSE(Find<UserInterface::SuccessPanelHandler>().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Screen().BonusLevelHeader()->ActiveSelf());
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    // The offer shows the multiplied amount, three times the 3 stars of the continue button,
    // whichever button is pressed afterwards.
    EXPECT_EQ(Panel().offerText->GetText(), "9");
    Press(row.video ? *Panel().choice->rwBtn : *Panel().choice->continueBtn);
    Collect();
    EXPECT_EQ(GameEconomy::PlayerStar(), row.credited);
    EXPECT_EQ(Pending(), 0);
    EXPECT_TRUE(ads.Sent(row.event));
    EXPECT_EQ(finishes, 1);
    // The level is not advanced by a bonus level; its theme is.
    EXPECT_EQ(PlayerPrefKeys::CurrentLevel(), 7);
    EXPECT_EQ(ItemPrefKeys::BonusLevelPromptIndex(), 3);
    EXPECT_FALSE(ItemPrefKeys::BonusLevelReady());
}

// The skipped rows expect the same stars and events as the won ones, so only the choice of button
// may change the reward.
INSTANTIATE_TEST_SUITE_P(BonusSuccessPanel, BonusRewardTest,
                         ::testing::Values(BonusCase{false, false, 3, "rejected-multiply_stars"},
                                           BonusCase{true, false, 9, "claimed-multiply_stars_bonus"},
                                           BonusCase{false, true, 3, "rejected-multiply_stars"},
                                           BonusCase{true, true, 9, "claimed-multiply_stars_bonus"}));

TEST_F(BonusSuccessPanelTest, StarsBeyondThePicturesArriveTogetherAfterOnePause) {
    // The video pays 4 * 5 = 20 stars, more than the three pictures can carry singly, which leaves
    // 20 - 3 = 17 for the last credit.
    RemoteConfigsManager::Values().BonusLevelEarnedStar = 4;
    RemoteConfigsManager::Values().BonusLevelMultiplierEarnedStar = 5;
    RWManager::SetIsDebugAdsEnable(true);
    WinBonusLevel();
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    EXPECT_EQ(Panel().offerText->GetText(), "20");
    ASSERT_TRUE(world.System<Engine::Input>().TapObject(Panel().choice->rwBtn->GetGameObject()));
    // Three pictures fly a star each, a quarter second apart; the other seventeen come at once.
    EXPECT_EQ(BalancesFor(2.5f), (std::vector<int>{0, 1, 2, 3, 20}));
}

// Every credit, flown or all at once, lands with the pending count it
// leaves: a kill between the two would pay the pending stars again.
TEST_F(BonusSuccessPanelTest, EachCreditLandsWithThePendingCountItLeaves) {
    // The store is in place before the win so that it records the whole payout.
    TestSupport::RecordingPreferenceStore& store = TestSupport::InstallRecordingStore();
    RemoteConfigsManager::Values().BonusLevelEarnedStar = 4;
    RemoteConfigsManager::Values().BonusLevelMultiplierEarnedStar = 5;
    RWManager::SetIsDebugAdsEnable(true);
    WinBonusLevel();
    ASSERT_TRUE(WaitForButton(*Panel().choice->rwBtn));
    // Batches written while the level was set up are dropped, leaving only those that follow the
    // tap.
    store.ForgetBatches();
    ASSERT_TRUE(world.System<Engine::Input>().TapObject(Panel().choice->rwBtn->GetGameObject()));
    Collect();
    ASSERT_EQ(GameEconomy::PlayerStar(), 20);
    int credits = 0;
    for (const auto& batch : store.Batches()) {
        const bool balance = std::find(batch.begin(), batch.end(), "PlayerStar") != batch.end();
        const bool pending = std::find(batch.begin(), batch.end(), "earned_star_count") != batch.end();
        // A batch without the balance is no credit and is passed over; the rule binds only those
        // that raise the balance.
        if (!balance) continue;
        ++credits;
        EXPECT_TRUE(pending) << "a credit of stars landed without the pending count";
    }
    EXPECT_EQ(credits, 4) << "three flights and the rest at once";
}

TEST_F(BonusSuccessPanelTest, TheContinuePathFliesOnlyAsManyPicturesAsItPays) {
    RemoteConfigsManager::Values().BonusLevelEarnedStar = 2;
    WinBonusLevel();
    Press(*Panel().choice->continueBtn);
    Collect();
    EXPECT_EQ(GameEconomy::PlayerStar(), 2);
    // With two stars to pay, the third picture has nothing to carry and must stay hidden.
    EXPECT_FALSE(Panel().loseItStars[2]->ActiveSelf());
}

// The product of two largest ints does not fit an int, so it has to stop at the largest one. A
// negative base counts as 0 before it is multiplied, so even the largest multiplier leaves 0.
TEST_F(BonusSuccessPanelTest, RemoteValuesPastTheBalanceRangePayTheLargestBalance) {
    RemoteConfigsManager::Values().BonusLevelEarnedStar = std::numeric_limits<int>::max();
    RemoteConfigsManager::Values().BonusLevelMultiplierEarnedStar = std::numeric_limits<int>::max();
    EXPECT_EQ(BonusSuccessPromptHandler::VideoStars(), std::numeric_limits<int>::max());
    RemoteConfigsManager::Values().BonusLevelEarnedStar = -5;
    EXPECT_EQ(BonusSuccessPromptHandler::PlainStars(), 0);
    EXPECT_EQ(BonusSuccessPromptHandler::VideoStars(), 0);
}

TEST_F(BonusSuccessPanelTest, OneVideoIsPaidOnceEvenIfItsResultComesAgain) {
    RWManager::SetIsDebugAdsEnable(true);
    WinBonusLevel();
    Press(*Panel().choice->rwBtn);
    // The first press has already earned the reward. The result is then repeated by hand and both
    // click events are raised directly, past the input system, so the panel itself has to refuse
    // them.
    ads.manager->OnRewardedAdResultCallback.Invoke(RWCallback::Success, "bonus_stars", false);
    Panel().choice->rwBtn->OnClick.Invoke();
    Panel().choice->continueBtn->OnClick.Invoke();
    Collect();
    EXPECT_EQ(GameEconomy::PlayerStar(), 9);
    EXPECT_EQ(finishes, 1);
}

TEST_F(BonusSuccessPanelTest, AFailedVideoPaysNothingAndLeavesTheContinueButton) {
    ads.service->videoAvailable = true;
    WinBonusLevel();
    Press(*Panel().choice->rwBtn);
    ads.Skip();
    // A video closed early must release the click guard, or the continue button would be dead and
    // the 3 plain stars out of reach.
    EXPECT_FALSE(Panel().choice->alreadyClicked);
    Press(*Panel().choice->continueBtn);
    Collect();
    EXPECT_EQ(GameEconomy::PlayerStar(), 3);
}

TEST_F(BonusSuccessPanelTest, AGameClosedInTheMiddleOfTheFlightsIsNeverPaidTwice) {
    WinBonusLevel();
    Press(*Panel().choice->continueBtn);
    // This stops between the first landing and the end of the payout. With 3 stars due, 1 paid and
    // 2 pending is right, while 1 paid and 3 still pending would add up to 4.
    world.RunFor(0.3f);
    ASSERT_GT(GameEconomy::PlayerStar(), 0) << "the flights have begun";
    // What a restart would still credit, with what is already paid, stays within the reward.
    EXPECT_LE(GameEconomy::PlayerStar() + Pending(), BonusSuccessPromptHandler::PlainStars());
}

} // namespace
} // namespace Main::Scripts::GamePlay::Testing
