#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace Kiln::SceneManagement {

// The splash scene's loading screen: the product's icon glowing through two
// phases of its material's "_Progression" value, and a "LOADING" text whose
// dots count up every half second, for as long as the screen is shown.
class SplashLoadingScreen final : public Engine::Component {
public:
    // Seconds between two loading texts.
    static constexpr float kTextStep = 0.5f;
    // Seconds before each icon phase starts.
    static constexpr float kPhaseDelay = 0.5f;
    // The icon's "_Progression" value while the screen is hidden.
    static constexpr float kHiddenProgression = 3.0f;

    // The icon image; its material carries the "_Progression" value.
    Engine::Ref<Engine::Image> gameIconAnimation;
    Engine::Ref<Engine::Text> productNameText;
    Engine::Ref<Engine::Text> loadingText;
    // The loading texts, shown in turn.
    std::array<std::string, 4> loadingTextArray{"LOADING.", "LOADING..", "LOADING...", "LOADING"};
    // The loading text shown now.
    int currentIndex = 0;
    // Seconds of one icon phase.
    float duration = 1.0f;
    // The easing of the icon phases.
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // Shows the product's icon and its name in upper case.
    void Setup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine CycleLoadingText();
    Engine::Routine CycleIcon();
    Engine::Routine IconPhase(float from, float to);
    void SetProgression(float value);

    Engine::Tween iconTween;
};

} // namespace Kiln::SceneManagement
