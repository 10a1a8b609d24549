/*
 * Checks how the money counter follows the stored balance when money is added or spent. Each test
 * prepares balances, calls `Open`, acts on `display`, then steps simulated time and reads the
 * text, the store and the coins. An accepted change reaches the balance inside the call, while the
 * text may lag behind it; `isMoneyCounting` is set during that gap.
 */
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "economy/MoneyIconGroup.h"
#include "engine/ui/Image.h"
#include "tests/economy/CurrencyTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kiln::UI::Currency {
namespace {

using Economy::GameEconomy;

class CurrencyMoneyTest : public EconomyTest::CurrencyScene {
protected:
    [[nodiscard]] int FallingCoins() const { return ShownCopies(display->moneyTarget->GetTransform(), "MoneyIcon"); }
    // Goes by each coin's own active flag, so coins count as shown even while a parent is hidden.
    [[nodiscard]] int BurstCoins() const {
        int shown = 0;
        for (const Engine::Transform* coin : display->moneyIconGroup->GetTransform().Children()) {
            shown += coin->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(CurrencyMoneyTest, TheCountersShowTheStoredBalancesWhenTheSceneStarts) {
    Engine::Preferences().SetInt("PlayerMoney", 1500);
    Engine::Preferences().SetInt("PlayerStar", 12);
    Open();
    EXPECT_EQ(MoneyText(), "1.5K");
    EXPECT_EQ(StarText(), "12");
}

TEST_F(CurrencyMoneyTest, AddedMoneyCountsAfterTheBurstAndASecondAdditionMeanwhileIsIgnored) {
    Open();
    display->AddMoney(600, true);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 600);
    EXPECT_TRUE(display->isMoneyCounting);
    EXPECT_EQ(BurstCoins(), 8);

    // The first count is still running, so this call is dropped whole: the balance stays 600, not
    // 1200.
    display->AddMoney(600, true);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 600);

    RunFor(1.2f);
    EXPECT_EQ(MoneyText(), "0 ");
    RunFor(0.1f);
    EXPECT_EQ(MoneyText(), "600 ");
    EXPECT_FALSE(display->isMoneyCounting);
    // The burst lands in the counter and its coins are put away.
    RunFor(0.4f);
    EXPECT_EQ(BurstCoins(), 0);
}

TEST_F(CurrencyMoneyTest, MoneyAddedWithoutAnimationShowsAtOnce) {
    Open();
    display->AddMoney(2500, false);
    EXPECT_EQ(MoneyText(), "2.5K");
    EXPECT_FALSE(display->isMoneyCounting);
}

TEST_F(CurrencyMoneyTest, SpendingTheWholeBalanceLeavesZeroAndCountsUntilTheCounterEnds) {
    GameEconomy::AdjustPlayerMoney(400);
    Open();
    display->SpendMoney(400, false);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 0);
    EXPECT_TRUE(display->isMoneyCounting);
    // The flag has to outlast 1.4 s and be gone by 1.55 s, although the balance fell to 0 at once.
    RunFor(1.4f);
    EXPECT_TRUE(display->isMoneyCounting);
    RunFor(0.15f);
    EXPECT_FALSE(display->isMoneyCounting);
    EXPECT_EQ(MoneyText(), "0 ");
}

TEST_F(CurrencyMoneyTest, SpendingMoreThanTheBalanceChangesNothing) {
    GameEconomy::AdjustPlayerMoney(59);
    Open();
    display->SpendMoney(60, true);
    EXPECT_TRUE(log.Contains("Not enough money", Engine::LogLevel::Warning));
    EXPECT_EQ(GameEconomy::PlayerMoney(), 59);
    EXPECT_FALSE(display->isMoneyCounting);
    // Half a second is time enough for a coin to appear if the refused spend had started one.
    RunFor(0.5f);
    EXPECT_EQ(FallingCoins(), 0);
    EXPECT_EQ(MoneyText(), "59 ");
}

struct FallingCase {
    int amount;
    int coins;
};

class FallingCoinsTest : public CurrencyMoneyTest, public ::testing::WithParamInterface<FallingCase> {};

TEST_P(FallingCoinsTest, OneCoinFallsPerMoneyUpToSixATenthOfASecondApart) {
    GameEconomy::AdjustPlayerMoney(1000);
    Open();
    display->SpendMoney(GetParam().amount, true);
    int most = 0;
    // Coins start a tenth of a second apart, so a sixth one leaves at about 0.5 s. The highest
    // count over 60 frames catches the moment when the whole group is in the air.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        most = std::max(most, FallingCoins());
    }
    EXPECT_EQ(most, GetParam().coins);
    // Each coin fades away over the flight time and comes back opaque for its next use.
    RunFor(1.6f);
    EXPECT_EQ(FallingCoins(), 0);
    for (const Engine::Transform* coin : display->moneyTarget->GetTransform().Children()) {
        EXPECT_FLOAT_EQ(coin->GetGameObject().GetComponent<Engine::Image>()->GetColor().a, 1.0f);
    }
    EXPECT_FALSE(Engine::Tweens::IsTweening("moneyRotate0"));
}

// Up to six, the amount and the number of coins match; 400 checks the cap, min(400, 6) = 6.
INSTANTIATE_TEST_SUITE_P(CurrencyUI, FallingCoinsTest,
                         ::testing::Values(FallingCase{3, 3}, FallingCase{1, 1}, FallingCase{6, 6}, FallingCase{400, 6}));

TEST_F(CurrencyMoneyTest, HidingTheDisplayMidCountLeavesItReadyToCountAgain) {
    Open();
    display->AddMoney(100, true);
    display->GetGameObject().SetActive(false);
    display->GetGameObject().SetActive(true);
    EXPECT_FALSE(display->isMoneyCounting);
    EXPECT_EQ(MoneyText(), "100 ");
    // A flag left set by the interrupted count would make this call a no-op and leave 100 instead
    // of 150.
    display->AddMoney(50, false);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 150);
}

} // namespace
} // namespace Kiln::UI::Currency
