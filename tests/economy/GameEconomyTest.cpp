/*
 * Checks the stored balances and the events that report them, without opening a scene. The fixture
 * listens to money and star changes before a test runs, so adjustments can be compared both in the
 * store and in the recorded lists. Money and stars are held between 0 and the largest `int`.
 */
#include "economy/GameEconomy.h"

#include "engine/core/PreferenceStore.h"
#include "shell/GlobalSettings.h"
#include "tests/economy/EconomyTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace Kiln::Economy {
namespace {

class GameEconomyTest : public EconomyTest::StoreTest {
protected:
    GameEconomyTest() {
        moneyChanges = GameEconomy::Current().OnPlayerMoneyUpdate.Subscribe(
            [this](int balance, bool up) { money.emplace_back(balance, up); });
        starChanges = GameEconomy::Current().OnPlayerStarUpdated.Subscribe(
            [this](int balance, bool up) { stars.emplace_back(balance, up); });
    }

    std::vector<std::pair<int, bool>> money;
    std::vector<std::pair<int, bool>> stars;
    // Declared after the lists the callbacks write to, so the subscriptions are destroyed first.
    Engine::Subscription moneyChanges;
    Engine::Subscription starChanges;
};

TEST_F(GameEconomyTest, AFreshPlayerHasNoMoneyNoStarsAndAFullTank) {
    EXPECT_EQ(GameEconomy::PlayerMoney(), 0);
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
    EXPECT_EQ(GameEconomy::MaxEnergy(), 70);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 70);
}

TEST_F(GameEconomyTest, ALargerStoredTankIsAlsoTheDefaultOfTheCurrentEnergy) {
    Engine::Preferences().SetInt("MaxEnergy", 80);
    // No current energy is stored, so it falls back to the tank's size.
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 80);
}

TEST_F(GameEconomyTest, ANewTankSizeLeavesTheCurrentEnergyAsItIs) {
    GameEconomy::SetMaxEnergy(72);
    // That fallback would now give 72, so `SetMaxEnergy` has to fix the 70 in place when the size
    // changes.
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 70);
    EXPECT_EQ(GameEconomy::MaxEnergy(), 72);
}

TEST_F(GameEconomyTest, AdjustmentsStoreTheBalanceAndSayWhetherItWentUp) {
    GameEconomy::AdjustPlayerMoney(600);
    GameEconomy::AdjustPlayerMoney(-60);
    GameEconomy::AdjustPlayerStar(3);
    EXPECT_EQ(Engine::Preferences().GetInt("PlayerMoney", -1), 540);
    EXPECT_EQ(Engine::Preferences().GetInt("PlayerStar", -1), 3);
    EXPECT_EQ(money, (std::vector<std::pair<int, bool>>{{600, true}, {540, false}}));
    EXPECT_EQ(stars, (std::vector<std::pair<int, bool>>{{3, true}}));
}

TEST_F(GameEconomyTest, ABalanceStopsAtZeroAndAtTheLargestStorableValue) {
    GameEconomy::AdjustPlayerStar(2);
    GameEconomy::AdjustPlayerStar(-5);
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
    GameEconomy::AdjustPlayerMoney(INT_MAX);
    GameEconomy::AdjustPlayerMoney(INT_MAX);
    EXPECT_EQ(GameEconomy::PlayerMoney(), INT_MAX);
    // The second addition still reports, but with false: the flag tells whether the balance rose,
    // not the sign of the amount.
    EXPECT_EQ(money.back(), std::make_pair(INT_MAX, false));
}

TEST_F(GameEconomyTest, ADamagedNegativeBalanceReadsAsZero) {
    Engine::Preferences().SetInt("PlayerMoney", -40);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 0);
    // The sum starts from 0 and not from the damaged -40, so it gives 10 rather than -30.
    GameEconomy::AdjustPlayerMoney(10);
    EXPECT_EQ(GameEconomy::PlayerMoney(), 10);
}

TEST_F(GameEconomyTest, AffordabilityIncludesTheExactBalance) {
    GameEconomy::AdjustPlayerMoney(60);
    EXPECT_TRUE(GameEconomy::HasPlayerEnoughMoney(60));
    EXPECT_FALSE(GameEconomy::HasPlayerEnoughMoney(61));
    EXPECT_TRUE(GameEconomy::HasPlayerEnoughStar(0));
    EXPECT_FALSE(GameEconomy::HasPlayerEnoughStar(1));
}

} // namespace
} // namespace Kiln::Economy
