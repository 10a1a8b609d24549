/*
 * Checks the energy meter: its text, the width of its fill, its plus badge and the icons that fly
 * to or drop from it. The tests set the stored energy, open the scene and act on `Bar()`. Spending
 * and adding change the store and the text inside the call, while the icons and the fill after a
 * spend need simulated time to settle. A tank raised with a flight holds the text back as well.
 */
#include "economy/EnergyBar.h"
#include "economy/GameEconomy.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/economy/CurrencyTestScene.h"

#include <gtest/gtest.h>

namespace Main::Scripts::UserInterface {
namespace {

using Kiln::Economy::GameEconomy;
using Engine::Vector3;

class EnergyBarTest : public EconomyTest::CurrencyScene {
protected:
    // The fill grows by widening its mask, so the mask's width stands for the ratio.
    [[nodiscard]] float FillWidth() const { return Bar().barMaskRectTransform->Size().x; }
    [[nodiscard]] int Icons(const std::string& name) const { return ShownCopies(Bar().GetTransform(), name); }
};

TEST_F(EnergyBarTest, AFreshPlayerSeesAFullMeterWithoutThePlusBadge) {
    Open();
    EXPECT_EQ(EnergyText(), "70/70");
    EXPECT_FLOAT_EQ(FillWidth(), EnergyBar::MaxWidth);
    EXPECT_FALSE(Bar().plusHolder->ActiveSelf());
}

TEST_F(EnergyBarTest, TheFillGrowsWithTheRatioAndTheMarkerRidesOnItsEnd) {
    GameEconomy::SetCurrentEnergy(35);
    Open();
    // An empty meter is still `MinWidth` wide, so the ratio 35/70 = 0.5 is spread over the range
    // between the two widths, not over `MaxWidth` alone.
    const float half = EnergyBar::MinWidth + 0.5f * (EnergyBar::MaxWidth - EnergyBar::MinWidth);
    EXPECT_FLOAT_EQ(FillWidth(), half);
    const float fillLeft = Bar().barMaskRectTransform->GetTransform().LocalPosition().x;
    EXPECT_FLOAT_EQ(Bar().target->GetTransform().LocalPosition().x, fillLeft + half);
    EXPECT_TRUE(Bar().plusHolder->ActiveSelf());

    GameEconomy::SetCurrentEnergy(0);
    Bar().UpdateFill(false);
    EXPECT_FLOAT_EQ(FillWidth(), EnergyBar::MinWidth);
}

TEST_F(EnergyBarTest, AnEmptyTankReadsAsAnEmptyMeter) {
    // A maximum of 0 makes the ratio 0/0; the meter has to take it as empty instead of dividing.
    GameEconomy::SetMaxEnergy(0);
    GameEconomy::SetCurrentEnergy(0);
    Open();
    EXPECT_FLOAT_EQ(FillWidth(), EnergyBar::MinWidth);
    EXPECT_EQ(EnergyText(), "0/0");
}

TEST_F(EnergyBarTest, AnEnergyBoughtWithAnUndoFillsTheLastPointAndNothingMore) {
    GameEconomy::SetCurrentEnergy(69);
    Open();
    Bar().AddEnergy(Vector3{0.0f, -900.0f, 0.0f}, 1);
    EXPECT_EQ(EnergyText(), "70/70");
    EXPECT_EQ(Icons("EnergyIcon"), 1);
    RunFor(0.9f);
    EXPECT_EQ(Icons("EnergyIcon"), 0);
    EXPECT_FLOAT_EQ(FillWidth(), EnergyBar::MaxWidth);

    Bar().AddEnergy(Vector3::Zero(), 1);
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 70);
    EXPECT_EQ(Icons("EnergyIcon"), 0);
}

TEST_F(EnergyBarTest, APurchaseAddsItsAmountUpToTheTank) {
    GameEconomy::SetCurrentEnergy(50);
    Open();
    // From 50 the purchase of 25 would give 75 and stops at 70; from 10 it fits and gives 35.
    Bar().AddEnergy(Vector3::Zero());
    EXPECT_EQ(EnergyText(), "70/70");
    GameEconomy::SetCurrentEnergy(10);
    Bar().AddEnergy(Vector3::Zero());
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 35);
}

TEST_F(EnergyBarTest, RegenerationStopsAtTheTank) {
    GameEconomy::SetCurrentEnergy(65);
    Open();
    Bar().RegenEnergy(10);
    EXPECT_EQ(EnergyText(), "70/70");
    EXPECT_FALSE(Bar().plusHolder->ActiveSelf());
}

TEST_F(EnergyBarTest, SpendingDropsAMinusOneThatFadesAndAnimatesTheFill) {
    Open();
    Bar().SpendEnergy();
    EXPECT_EQ(EnergyText(), "69/70");
    EXPECT_EQ(Icons("NegativeIcon"), 1);
    EXPECT_TRUE(Bar().plusHolder->ActiveSelf());
    RunFor(0.3f);
    // Partway through, the fill must not have dropped below what 68 of 70 gives; it settles at
    // 69/70.
    EXPECT_GT(FillWidth(), EnergyBar::MinWidth + 68.0f / 70.0f * (EnergyBar::MaxWidth - EnergyBar::MinWidth));
    RunFor(0.35f);
    EXPECT_EQ(Icons("NegativeIcon"), 0);
    EXPECT_NEAR(FillWidth(), EnergyBar::MinWidth + 69.0f / 70.0f * (EnergyBar::MaxWidth - EnergyBar::MinWidth), 1e-3f);
}

TEST_F(EnergyBarTest, TheMinusOneFadesOutOverSevenTenthsOfASecond) {
    Open();
    Bar().SpendEnergy();
    Engine::GameObject* icon = nullptr;
    for (Engine::Transform* child : Bar().GetTransform().Children()) {
        if (child->GetGameObject().Name() == "NegativeIcon" && child->GetGameObject().ActiveSelf()) icon = &child->GetGameObject();
    }
    ASSERT_NE(icon, nullptr);
    const Engine::Text* text = icon->GetComponent<Engine::Text>();
    EXPECT_FLOAT_EQ(text->GetColor().a, 1.0f);
    RunFor(0.35f);
    // Half of 0.7 s leaves half the opacity. One frame of 1/60 s changes it by about 0.024, so
    // 0.03 allows for a frame either way.
    EXPECT_NEAR(text->GetColor().a, 0.5f, 0.03f);
}

TEST_F(EnergyBarTest, NothingIsSpentFromAnEmptyMeter) {
    GameEconomy::SetCurrentEnergy(0);
    Open();
    EXPECT_FALSE(Bar().HaveEnergy());
    Bar().SpendEnergy();
    EXPECT_EQ(GameEconomy::CurrentEnergy(), 0);
    EXPECT_EQ(Icons("NegativeIcon"), 0);
}

TEST_F(EnergyBarTest, ABiggerTankShowsAtOnceWithoutTheFlight) {
    Open();
    Bar().IncreaseEnergyTank();
    EXPECT_EQ(GameEconomy::MaxEnergy(), 72);
    EXPECT_EQ(EnergyText(), "70/72");
}

TEST_F(EnergyBarTest, TheTankUpFlightRefreshesTheMeterOnceTheBackgroundIsSqueezed) {
    Open();
    Bar().IncreaseEnergyTank(Vector3::Zero());
    EXPECT_EQ(GameEconomy::MaxEnergy(), 72);
    EXPECT_EQ(Icons("TankUpIcon"), 1);
    // The new size is stored already, but the text waits for the flight, so 70/70 is right for
    // now.
    EXPECT_EQ(EnergyText(), "70/70");
    RunFor(1.15f);
    EXPECT_EQ(EnergyText(), "70/72");
    RunFor(0.6f);
    EXPECT_EQ(Icons("TankUpIcon"), 0);
    EXPECT_FLOAT_EQ(Bar().backGround->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(EnergyBarTest, ATapOnAMeterThatIsNotFullOpensThePrompt) {
    Open();
    // A full meter ignores the tap; spending one point makes it 69/70, and the same tap opens the
    // prompt.
    input.TapObject(Bar().GetGameObject());
    RunFor(0.1f);
    EXPECT_FALSE(Prompt().IsOpen());

    Bar().SpendEnergy();
    input.TapObject(Bar().GetGameObject());
    RunFor(0.1f);
    EXPECT_TRUE(Prompt().IsOpen());
}

} // namespace
} // namespace Main::Scripts::UserInterface
