/*
 * Fills the splash screen with the product's icon and name and animates it while it is enabled.
 * OnEnable starts two endless routines, one stepping the loading text and one running the icon's
 * phases in pairs. The phases share iconTween and the icon material's progression value with
 * OnDisable, which clears both.
 */
#include "shell/SplashLoadingScreen.h"

#include "engine/tweens/Tweens.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GameConfigsSO.h"

#include <algorithm>
#include <cctype>

namespace Kiln::SceneManagement {

namespace {
constexpr const char* kProgression = "_Progression";
} // namespace

void SplashLoadingScreen::Setup() {
    const GameConfigsSO* configs = GameConfigsSO::GetGameConfigsSO();
    if (configs == nullptr) return;
    if (Engine::Image* icon = gameIconAnimation.Get()) icon->SetSprite(configs->icon);
    std::string name = configs->productName;
    // The letter is taken as unsigned char because toupper is undefined for a negative char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    if (Engine::Text* label = productNameText.Get()) label->SetText(std::move(name));
}

void SplashLoadingScreen::OnEnable() {
    StartRoutine(CycleLoadingText());
    StartRoutine(CycleIcon());
}

void SplashLoadingScreen::OnDisable() {
    // The routines stop with the screen; the phase they started must not outlive them.
    iconTween.Kill();
    // This follows the Kill, since a tween still running could overwrite the value.
    SetProgression(kHiddenProgression);
}

Engine::Routine SplashLoadingScreen::CycleLoadingText() {
    currentIndex = 0;
    while (true) {
        if (Engine::Text* label = loadingText.Get()) label->SetText(loadingTextArray[static_cast<std::size_t>(currentIndex)]);
        co_await Utilities::BetterWaitForSeconds::Wait(kTextStep);
        // The index wraps with the array's size: with four texts it runs 0, 1, 2, 3, 0.
        currentIndex = (currentIndex + 1) % static_cast<int>(loadingTextArray.size());
    }
}

Engine::Routine SplashLoadingScreen::CycleIcon() {
    // Without an icon a phase would end at once, and the cycle would never wait.
    while (gameIconAnimation) {
        co_await IconPhase(1.0f, 3.0f);
        // With the default duration both phases together take 2 × (0.5 + 1) = 3 seconds.
        co_await IconPhase(-0.5f, 0.5f);
    }
}

Engine::Routine SplashLoadingScreen::IconPhase(float from, float to) {
    // Set before the tween, whose delay would otherwise leave the previous phase's end value
    // showing.
    SetProgression(from);
    Engine::Image* icon = gameIconAnimation.Get();
    if (icon == nullptr) co_return;
    // Both callbacks hold the Ref and look the image up on each call, so an image destroyed
    // mid-phase is skipped instead of dereferenced.
    iconTween = Engine::Tweens::To([image = gameIconAnimation, from] {
                    const Engine::Image* shown = image.Get();
                    return shown != nullptr ? shown->GetMaterial().GetFloat(kProgression, from) : from;
                },
                [image = gameIconAnimation](float value) {
                    if (Engine::Image* shown = image.Get()) shown->GetMaterial().SetFloat(kProgression, value);
                },
                to, duration)
                    .SetDelay(kPhaseDelay)
                    .SetEase(animationCurve)
                    .SetTarget(*icon);
    co_await iconTween.WaitForCompletion();
}

void SplashLoadingScreen::SetProgression(float value) {
    if (Engine::Image* icon = gameIconAnimation.Get()) icon->GetMaterial().SetFloat(kProgression, value);
}

} // namespace Kiln::SceneManagement
