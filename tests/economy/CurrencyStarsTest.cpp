/*
 * Checks that stars reach the balance at once while icons carry them to the counter afterwards.
 * The tests add or spend stars through `display`, step the flights with `FlyAll` or `RunFor`, and
 * compare the counter text, the icons in the air and the stored balance. Refused or empty requests
 * must leave the balance as it was. Pending stars are credited while the scene starts, so those
 * tests write them before `Open`.
 */
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"
#include "engine/ui/Image.h"
#include "framework/InterfaceParts.h"
#include "tests/economy/CurrencyTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Kiln::UI::Currency {
namespace {

using Economy::GameEconomy;
using Engine::Vector3;

class CurrencyStarsTest : public EconomyTest::CurrencyScene {
protected:
    [[nodiscard]] int FlyingStars() const { return ShownCopies(display->GetTransform(), "StarIcon"); }

    // Steps until the flights are over, noting the most stars in the air
    // and every star count the counter showed.
    int FlyAll(float seconds, std::vector<int>* shown = nullptr) {
        int most = 0;
        // Assumes 60 frames a second; the cast drops a part frame, so 1.5 s gives 90 steps.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int frame = 0; frame < frames; ++frame) {
            world.Step();
            most = std::max(most, FlyingStars());
            // Pushes a value only when it differs from the last one, so `shown` holds the
            // successive counts rather than one entry per frame.
            if (shown != nullptr && (shown->empty() || shown->back() != display->ShownStars())) shown->push_back(display->ShownStars());
        }
        return most;
    }
};

TEST_F(CurrencyStarsTest, ManyStarsFlyAsTenIconsAndTheCounterClimbsToTheNewBalance) {
    GameEconomy::AdjustPlayerStar(4);
    Open();
    display->AddStar(25, Vector3::Zero(), true, false, true);
    EXPECT_EQ(GameEconomy::PlayerStar(), 29);

    std::vector<int> shown;
    EXPECT_EQ(FlyAll(2.0f, &shown), 10);
    EXPECT_EQ(FlyingStars(), 0);
    EXPECT_EQ(StarText(), "29");
    // Each arrival moves the counter halfway to the new balance; it never goes back.
    ASSERT_GE(shown.size(), 3u);
    // `shown[0]` is the old 4. The gap to 29 is 25, and half of it, 12.5, counts as 13, so the
    // first arrival shows 17.
    EXPECT_EQ(shown[1], 17);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(CurrencyStarsTest, StarsNotFlownAsManyTakeOneIcon) {
    Open();
    display->AddStar(3, Vector3::Zero(), false, false, true);
    EXPECT_EQ(FlyAll(1.5f), 1);
    EXPECT_EQ(GameEconomy::PlayerStar(), 3);
    EXPECT_EQ(StarText(), "3");
}

TEST_F(CurrencyStarsTest, StarsFromTheInterfaceStartWhereTheyAreGiven) {
    Open();
    const Vector3 from{-300.0f, -500.0f, 0.0f};
    display->AddStar(1, from, false, true, true);
    world.Step();
    Engine::GameObject* star = nullptr;
    for (Engine::Transform* child : display->GetTransform().Children()) {
        if (child->GetGameObject().Name() == "StarIcon" && child->GetGameObject().ActiveSelf()) star = &child->GetGameObject();
    }
    ASSERT_NE(star, nullptr);
    // In-back easing first backs away from the counter, so the star is still near its start.
    EXPECT_LT(Vector3::Distance(star->GetTransform().Position(), from), 30.0f);
}

TEST_F(CurrencyStarsTest, AddingNoStarsDoesNothing) {
    Open();
    display->AddStar(0, Vector3::Zero(), true, false, true);
    EXPECT_EQ(FlyAll(0.5f), 0);
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
}

TEST_F(CurrencyStarsTest, WithoutStarsSpendingOneChangesNothingAndNeverRunsTheStep) {
    Open();
    bool ran = false;
    display->SpendStar(Vector3{1.0f, 2.0f, 3.0f}, [&ran] { ran = true; });
    // A spent star arrives within 0.85 s, so one second would be enough for the step to run if the
    // spend had been accepted.
    FlyAll(1.0f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
    EXPECT_EQ(StarText(), "0");
    EXPECT_TRUE(log.Contains("Not enough star", Engine::LogLevel::Warning));
}

TEST_F(CurrencyStarsTest, ASpentStarLeavesTheCounterAtOnceAndItsStepRunsOnArrival) {
    GameEconomy::AdjustPlayerStar(2);
    Open();
    bool ran = false;
    display->SpendStar(Vector3::Zero(), [&ran] { ran = true; });
    EXPECT_EQ(GameEconomy::PlayerStar(), 1);
    EXPECT_EQ(StarText(), "1");
    // The arrival lies between 0.7 s and 0.85 s; the step must not run before it, though the
    // balance has already fallen.
    RunFor(0.7f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(FlyingStars(), 1);
    RunFor(0.15f);
    EXPECT_TRUE(ran);
    EXPECT_EQ(FlyingStars(), 0);
}

TEST_F(CurrencyStarsTest, SpendingStarsByAmountRefusesMoreThanTheBalance) {
    GameEconomy::AdjustPlayerStar(5);
    Open();
    // Asking for 6 of 5 takes nothing, not the 5 that are there; the exact balance of 5 is then
    // accepted.
    display->SpendStar(6);
    EXPECT_EQ(GameEconomy::PlayerStar(), 5);
    display->SpendStar(5);
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
    RunFor(1.0f);
    EXPECT_EQ(StarText(), "0");
}

TEST_F(CurrencyStarsTest, AnObjectFlownIntoTheStarsAddsOneAndIsHiddenOnArrival) {
    GameEconomy::AdjustPlayerStar(7);
    Open();
    Engine::RectTransform& panelStar =
        Parts::Place(world, "PanelStar", display->GetTransform(), Parts::Centre, {0.0f, -400.0f}, {150.0f, 150.0f});
    panelStar.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 40.0f});
    display->FlyObjectToStars(panelStar.GetTransform(), Engine::Quaternion::Identity(), {0.5f, 0.5f, 0.5f}, 0.75f);
    // The star is credited when the flight starts, 0.75 s before the object arrives.
    EXPECT_EQ(GameEconomy::PlayerStar(), 8);
    RunFor(0.8f);
    EXPECT_FALSE(panelStar.GetGameObject().ActiveSelf());
    EXPECT_LT(Vector3::Distance(panelStar.GetTransform().Position(), display->starTarget->GetTransform().Position()), 1e-2f);
    EXPECT_NEAR(panelStar.GetTransform().LocalScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(StarText(), "8");
}

// The balance stops at the largest storable value; the counter never shows more, nor wraps below.
TEST_F(CurrencyStarsTest, NearTheLargestBalanceTheCounterShowsTheCappedBalance) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    // Three ways to gain stars, each taking the display as a parameter because the list is built
    // before `Open` creates it. The balance is already full, and a plain `int` addition of 25
    // would overflow.
    const std::vector<std::function<void(CurrencyUI&)>> gains = {
        [](CurrencyUI& ui) { ui.AddStar(25, Vector3::Zero(), true, false, true); },
        [](CurrencyUI& ui) { ui.AddStar(25, Vector3::Zero(), true, false, false); },
        [this](CurrencyUI& ui) {
            Engine::RectTransform& star =
                Parts::Place(world, "PanelStar", ui.GetTransform(), Parts::Centre, {0.0f, -400.0f}, {150.0f, 150.0f});
            ui.FlyObjectToStars(star.GetTransform(), Engine::Quaternion::Identity(), {0.5f, 0.5f, 0.5f}, 0.75f);
        },
    };
    GameEconomy::AdjustPlayerStar(kLargest);
    Open();
    for (std::size_t i = 0; i < gains.size(); ++i) {
        SCOPED_TRACE(i);
        gains[i](*display);
        for (int frame = 0; frame < 90; ++frame) {
            world.Step();
            // Checked on every frame, since a wrong count could show only during the flight; the
            // assertion stops at the first bad frame.
            ASSERT_EQ(StarText(), std::to_string(kLargest)) << "frame " << frame;
        }
        EXPECT_EQ(GameEconomy::PlayerStar(), kLargest);
    }
}

TEST_F(CurrencyStarsTest, PendingStarsOfAnUnfinishedLevelAreCreditedWithoutIconsWhenTheSceneStarts) {
    GameEconomy::AdjustPlayerStar(3);
    Engine::Preferences().SetInt("earned_star_count", 2);
    Open();
    EXPECT_EQ(GameEconomy::PlayerStar(), 5);
    EXPECT_EQ(StarText(), "5");
    // The pending count is cleared once credited, so a later start can't credit the 2 again. The
    // default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Preferences().GetInt("earned_star_count", -1), 0);
    EXPECT_EQ(FlyingStars(), 0);
}

TEST_F(CurrencyStarsTest, NoPendingStarsLeaveTheBalanceAlone) {
    // A negative count must not be taken from the balance, and it stays in the store as it was.
    Engine::Preferences().SetInt("earned_star_count", -4);
    Open();
    EXPECT_EQ(GameEconomy::PlayerStar(), 0);
    EXPECT_EQ(Engine::Preferences().GetInt("earned_star_count", 0), -4);
}

} // namespace
} // namespace Kiln::UI::Currency
