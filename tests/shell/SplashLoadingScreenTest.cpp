/*
 * Drives a splash screen through simulated time and reads back what it shows. The fixture builds a
 * small canvas with an icon and two texts, wires them into the screen component and leaves the
 * screen hidden. Activating the object starts the animations, RunFor moves them on, and the tests
 * sample the loading text or a material value. Setup is tested separately, without activating the
 * screen.
 */
#include "shell/SplashLoadingScreen.h"

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/InterfaceBuilder.h"
#include "shell/GameConfigsSO.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kiln::SceneManagement {
namespace {

class SplashLoadingScreenTest : public ::testing::Test {
protected:
    SplashLoadingScreenTest() {
        Engine::Canvas& canvas = Engine::CreateCanvas(world, "Canvas");
        Engine::Transform& root = canvas.GetTransform();
        screenObject = &Engine::CreateElement(world, "Splash", root).GetGameObject();
        icon = &Engine::CreateElement(world, "Icon", screenObject->GetTransform()).GetGameObject().AddComponent<Engine::Image>();
        name = &Engine::CreateElement(world, "Name", screenObject->GetTransform()).GetGameObject().AddComponent<Engine::Text>();
        loading = &Engine::CreateElement(world, "Loading", screenObject->GetTransform()).GetGameObject().AddComponent<Engine::Text>();
        // Hidden before the component is added, so its references, duration and curve are all in
        // place when a test first activates it.
        screenObject->SetActive(false);
        screen = &screenObject->AddComponent<SplashLoadingScreen>();
        screen->gameIconAnimation = icon;
        screen->productNameText = name;
        screen->loadingText = loading;
        screen->duration = 1.0f;
        screen->animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    ~SplashLoadingScreenTest() override { Engine::Services::Remove<GameConfigsSO>(); }

    // The fallback of -100 lies far from every expected value, so a property that was never
    // written cannot pass.
    [[nodiscard]] float Progression() const { return icon->GetMaterial().GetFloat("_Progression", -100.0f); }

    Engine::World world;
    Engine::GameObject* screenObject = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* name = nullptr;
    Engine::Text* loading = nullptr;
    SplashLoadingScreen* screen = nullptr;
};

TEST_F(SplashLoadingScreenTest, TheLoadingTextCountsItsDotsUpEveryHalfSecond) {
    screenObject->SetActive(true);
    // The first sample is taken before any frame runs, so activation itself must set the text. The
    // five samples fall at 0, 0.5, 1, 1.5 and 2 seconds, enough to see the four-step cycle wrap
    // round.
    std::vector<std::string> shown{loading->GetText()};
    for (int step = 0; step < 4; ++step) {
        world.RunFor(0.5f);
        shown.push_back(loading->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}));
}

TEST_F(SplashLoadingScreenTest, TheIconAlternatesItsTwoPhasesAndRestsAtThreeWhenHidden) {
    screenObject->SetActive(true);
    EXPECT_FLOAT_EQ(Progression(), 1.0f);
    // Each phase waits half a second, then runs its one-second curve.
    world.RunFor(0.45f);
    EXPECT_FLOAT_EQ(Progression(), 1.0f);
    world.RunFor(0.55f);
    // At 1.0 s the wait is over and the linear curve is half done. The tolerance absorbs frame
    // rounding.
    EXPECT_NEAR(Progression(), 2.0f, 0.1f);
    world.RunFor(0.55f);
    // At 1.55 s the first phase has ended and the second is in its wait, holding its start value.
    EXPECT_FLOAT_EQ(Progression(), -0.5f);
    world.RunFor(1.5f);
    EXPECT_FLOAT_EQ(Progression(), 1.0f);

    screenObject->SetActive(false);
    world.RunFor(1.0f);
    // Had the animation gone on while hidden, it would be about halfway through the first curve
    // again, near 2.
    EXPECT_FLOAT_EQ(Progression(), 3.0f);
}

TEST_F(SplashLoadingScreenTest, SetupShowsTheProductIconAndItsNameInUpperCase) {
    auto configs = std::make_unique<GameConfigsSO>();
    configs->productName = "Huedeck";
    configs->icon = "HuedeckIcon";
    Engine::Services::Set<GameConfigsSO>(std::move(configs));
    screen->Setup();
    EXPECT_EQ(name->GetText(), "HUEDECK");
    EXPECT_EQ(icon->Sprite(), "HuedeckIcon");
}

} // namespace
} // namespace Kiln::SceneManagement
