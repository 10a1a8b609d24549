/*
 * Checks the prompt that offers energy for money or for a watched video. Tests set the balances,
 * open the scene with an interface root, show the prompt and press its buttons; video results come
 * from `ads` or are sent through its manager's callback. A successful offer adds energy and closes
 * the prompt, while a skipped video leaves it open. Opening and closing take time, so the tests
 * run the world between steps, and the root's `promptOpen` flag keeps one prompt from opening over
 * another.
 */
#include "economy/OutOfEnergyPrompt.h"

#include "ads/RewardedChoice.h"

#include "economy/GameEconomy.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "framework/UIManager.h"
#include "tests/economy/CurrencyTestScene.h"
#include "tests/economy/RewardedTestSupport.h"
#include "tests/support/RecordingPreferenceStore.h"

#include <gtest/gtest.h>

namespace Main::Scripts::UserInterface {
namespace {

using Kiln::Economy::GameEconomy;

class OutOfEnergyPromptTest : public EconomyTest::CurrencyScene {
protected:
    void OpenWithRoot() {
        // The root is needed because `PromptOpenFlag` and some tests use `promptOpen` on it;
        // without it `root` is null.
        Open({}, true);
        RunFor(0.1f);
    }
    void ShowPrompt() {
        Prompt().OpenPanelHolder();
        // Lets the opening run on so that the buttons are tried on a settled panel.
        RunFor(0.4f);
    }
    void Tap(const char* name) {
        Engine::GameObject* target = world.FindObject(name);
        // A failed assertion here leaves only `Tap`; the test that called it is marked as failed
        // but goes on.
        ASSERT_NE(target, nullptr) << name;
        input.TapObject(*target);
        RunFor(0.1f);
    }
    [[nodiscard]] bool PromptOpenFlag() const { return root->promptOpen; }

    // Takes the world, which the base class has already built when this member is initialised.
    EconomyTest::RewardedAds ads{world};
};

TEST_F(OutOfEnergyPromptTest, TheOfferIsOnePurchaseOrWhatFitsTheTank) {
    GameEconomy::SetCurrentEnergy(40);
    OpenWithRoot();
    ShowPrompt();
    EXPECT_EQ(Prompt().energyAmount->GetText(), "+25");
    EXPECT_EQ(Prompt().energyPrice->GetText(), "400");
    EXPECT_TRUE(Prompt().panelHolder->ActiveSelf());
    EXPECT_TRUE(PromptOpenFlag());
    Prompt().ClosePanelHolder();
    // The open flag has to be cleared first, or the second `ShowPrompt` would be refused.
    RunFor(0.3f);

    GameEconomy::SetCurrentEnergy(65);
    ShowPrompt();
    // The tank has room for 70 - 65 = 5, less than the usual 25.
    EXPECT_EQ(Prompt().energyAmount->GetText(), "+5");
}

TEST_F(OutOfEnergyPromptTest, PayingWithMoneyAddsEnergySpendsThePriceAndCloses) {
    GameEconomy::SetCurrentEnergy(40);
    GameEconomy::AdjustPlayerMoney(500);
    OpenWithRoot();
    ShowPrompt();
    EXPECT_TRUE(Prompt().currencyButton->Interactable());
    Tap("EnergyBuyButton");
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 65);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 100);
    EXPECT_TRUE(ads.Sent("Energy_Buy_Coin"));
    RunFor(0.3f);
    EXPECT_FALSE(Prompt().IsOpen());
    EXPECT_FALSE(Prompt().panelHolder->ActiveSelf());
    EXPECT_FALSE(Prompt().mainBackground->ActiveSelf());
    EXPECT_FLOAT_EQ(Prompt().panelHolder->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(PromptOpenFlag());
}

// The price and the energy it buys are one write: a kill between two
// writes would give the energy for nothing or take the money for nothing.
TEST_F(OutOfEnergyPromptTest, ThePriceAndTheEnergyItBuysLandTogether) {
    TestSupport::RecordingPreferenceStore& store = TestSupport::InstallRecordingStore();
    GameEconomy::SetCurrentEnergy(40);
    GameEconomy::AdjustPlayerMoney(500);
    OpenWithRoot();
    ShowPrompt();
    // Drops the batches written by the setup, so only the purchase is looked at. The store was
    // installed before the balances were set so that they land in it.
    store.ForgetBatches();
    Tap("EnergyBuyButton");
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 65);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 100);
    EXPECT_TRUE(store.LandedTogether({"PlayerMoney", "CurrentEnergy"}));
}

TEST_F(OutOfEnergyPromptTest, APressWhileThePromptClosesDoesNotPayAgain) {
    GameEconomy::SetCurrentEnergy(10);
    GameEconomy::AdjustPlayerMoney(1000);
    OpenWithRoot();
    ShowPrompt();
    Tap("EnergyBuyButton");
    // `Tap` has run only 0.1 s, so the prompt is still closing. A second purchase would leave 200
    // money and 60 energy instead of 600 and 35.
    input.TapObject(*world.FindObject("EnergyBuyButton"));
    RunFor(0.5f);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 600);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 35);
}

TEST_F(OutOfEnergyPromptTest, WithoutThePriceTheMoneyButtonIsOff) {
    GameEconomy::SetCurrentEnergy(40);
    GameEconomy::AdjustPlayerMoney(399);
    OpenWithRoot();
    ShowPrompt();
    EXPECT_FALSE(Prompt().currencyButton->Interactable());
    Tap("EnergyBuyButton");
    EXPECT_EQ(GameEconomy::PlayerMoney(), 399);
    EXPECT_TRUE(Prompt().IsOpen());
}

TEST_F(OutOfEnergyPromptTest, AnotherOpenPromptKeepsItShut) {
    GameEconomy::SetCurrentEnergy(40);
    OpenWithRoot();
    root->promptOpen = true;
    ShowPrompt();
    EXPECT_FALSE(Prompt().IsOpen());
    EXPECT_FALSE(Prompt().panelHolder->ActiveSelf());
}

TEST_F(OutOfEnergyPromptTest, AWatchedVideoAddsEnergyAndCloses) {
    GameEconomy::SetCurrentEnergy(40);
    ads.service->videoAvailable = true;
    OpenWithRoot();
    ShowPrompt();
    Tap("EnergyVideoButton");
    EXPECT_EQ(ads.service->VideoShows(), 1);
    // Until the result arrives the button is off and its flag is down, so the same offer can't be
    // started twice; the result raises the flag again.
    EXPECT_FALSE(Prompt().rewardedButton->Interactable());
    EXPECT_FALSE(Prompt().rewardedButtonCanPressed);

    ads.Finish();
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 65);
    EXPECT_TRUE(ads.Sent("Energy_Buy_RW"));
    EXPECT_TRUE(log.Contains("Get rewarded"));
    EXPECT_TRUE(Prompt().rewardedButtonCanPressed);
    RunFor(0.3f);
    EXPECT_FALSE(Prompt().IsOpen());
}

TEST_F(OutOfEnergyPromptTest, AVideoNotWatchedLeavesTheMeterAndFreesTheButton) {
    GameEconomy::SetCurrentEnergy(40);
    ads.service->videoAvailable = true;
    OpenWithRoot();
    ShowPrompt();
    Tap("EnergyVideoButton");
    ads.Skip();
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 40);
    EXPECT_TRUE(Prompt().rewardedButton->Interactable());
    EXPECT_TRUE(Prompt().IsOpen());
}

TEST_F(OutOfEnergyPromptTest, AResultForAnotherOfferOnlyRestartsTheSpinner) {
    GameEconomy::SetCurrentEnergy(40);
    OpenWithRoot();
    ShowPrompt();
    // Hidden by hand so that the restart can be seen. `HELP` is not this prompt's offer, so its
    // success may not add energy here.
    Prompt().rewardedChoice->spinner->GetGameObject().SetActive(false);
    ads.manager->OnRewardedAdResultCallback.Invoke(RWCallback::Success, "HELP", false);
    EXPECT_TRUE(Prompt().rewardedChoice->spinner->GetGameObject().ActiveSelf());
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 40);
    EXPECT_TRUE(Prompt().IsOpen());
}

TEST_F(OutOfEnergyPromptTest, AClosedPromptNoLongerListens) {
    GameEconomy::SetCurrentEnergy(40);
    OpenWithRoot();
    ShowPrompt();
    Tap("EnergyCloseButton");
    RunFor(0.3f);
    // This is the prompt's own offer and a success, so a listener left behind would raise the
    // energy to 65.
    ads.manager->OnRewardedAdResultCallback.Invoke(RWCallback::Success, "Energy_Rewarded", false);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 40);
}

TEST_F(OutOfEnergyPromptTest, AResultOutsideSuccessAndFailIsAnError) {
    GameEconomy::SetCurrentEnergy(40);
    ads.service->videoAvailable = true;
    OpenWithRoot();
    ShowPrompt();
    Tap("EnergyVideoButton");
    // 7 is neither success nor fail; the exception passes out through `Invoke` to the code that
    // sent the result.
    EXPECT_THROW(ads.manager->OnRewardedAdResultCallback.Invoke(static_cast<RWCallback>(7), "Energy_Rewarded", false),
                 std::out_of_range);
}

TEST_F(OutOfEnergyPromptTest, WithNoVideoLoadedTheFreeButtonAsksForNoneWhileItsSpinnerTurns) {
    int results = 0;
    // Counts results of any offer, so a success or a fail sent with no video loaded would be
    // noticed.
    const Engine::Subscription counted =
        ads.manager->OnRewardedAdResultCallback.Subscribe([&results](RWCallback, const std::string&, bool) { ++results; });
    GameEconomy::SetCurrentEnergy(40);
    OpenWithRoot();
    ShowPrompt();
    Tap("EnergyVideoButton");
    EXPECT_EQ(results, 0);
    const Engine::Transform* spinner = Prompt().rewardedButton->GetTransform().Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    ASSERT_TRUE(spinner->GetGameObject().ActiveInHierarchy());
    const float before = spinner->LocalEulerAngles().z;
    RunFor(0.3f);
    EXPECT_NE(spinner->LocalEulerAngles().z, before);
}

TEST_F(OutOfEnergyPromptTest, AfterAVideoResultNoStillSpinnerIsLeftAlsoWhenThePromptOpensAgain) {
    ads.service->videoAvailable = true;
    GameEconomy::SetCurrentEnergy(40);
    OpenWithRoot();
    ShowPrompt();
    Tap("EnergyVideoButton");
    ads.Skip();
    RunFor(1.5f);
    const Engine::Transform* spinner = Prompt().rewardedButton->GetTransform().Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->GetGameObject().ActiveInHierarchy());
    Prompt().ClosePanelHolder();
    RunFor(0.4f);
    ShowPrompt();
    RunFor(1.5f);
    // The search is not repeated: closing and opening keep the same spinner object, which must
    // still be hidden while a video is ready.
    EXPECT_FALSE(spinner->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Prompt().rewardedButton->Interactable());
}

} // namespace
} // namespace Main::Scripts::UserInterface
