#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tweens/Ease.h"

#include <vector>

namespace Engine {
class RectTransform;
}
namespace Kiln::UI {
class AdventureUI;
}

namespace Main::Scripts::UserInterface {

// Slides the resident buttons up into view or down out of it, swaps the
// upgrade screen's exit button in and out, and, while shown, makes the
// buttons swell one after another now and then to draw the eye. Heights
// are the buttons' anchored heights. Every tween it starts carries the
// handler's identity, so that a new slide finishes the running ones first.
class SimButtonsAnimationHandler final : public Engine::Component {
public:
    // How far the wave swells a button.
    static constexpr float WaveScale = 1.13f;
    // Seconds between the starts of two buttons' slides.
    static constexpr float SlideStagger = 0.2f;

    std::vector<Engine::Ref<Engine::RectTransform>> buttons;
    Engine::Ref<Engine::RectTransform> exitButton;
    // Its play button closes while the buttons are down and opens when they come back.
    Engine::Ref<Kiln::UI::AdventureUI> adventureUI;
    float upPosY = 0.0f;
    float downPosY = -400.0f;
    Engine::Ease exitButtonOpenEase = Engine::Ease::OutBack;
    Engine::Ease exitButtonCloseEase = Engine::Ease::InBack;
    float duration = 1.5f;
    float waveAnimationFrequency = 4.0f;
    float waveUpDuration = 0.18f;
    float waveDownDuration = 0.22f;
    float delayBetweenAnimations = 0.12f;
    Engine::Ease scaleUpEase = Engine::Ease::OutQuad;
    Engine::Ease scaleDownEase = Engine::Ease::InOutQuad;

    // Up: the buttons slide up from downPosY, the exit button shrinks away
    // and the play button opens. Down: the buttons slide down, the exit
    // button grows in (not for the bonus prompt) and the play button closes.
    // An exit button already hidden is left as it is on the way up, so the
    // play button is not opened a second time.
    void MoveObjects(bool willUp, bool isBonusUI);
    // The bonus prompt's way to clear the screen: the buttons slide down and
    // the exit button stays away (MoveObjects(false, true)). The prompt goes
    // through SimUpgradeButtonsHandler::ChangeActiveAllButtons(false, true),
    // which also stops the buttons taking taps, and so ends here.
    void SlideAwayForBonusPrompt() { MoveObjects(false, true); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SlideUp();
    void SlideDown(bool isBonusUI);
    void Slide(Engine::RectTransform& button, float toY, Engine::Ease ease, float delay) const;
    void CloseExitButton();
    Engine::Routine Wave();

    Engine::RoutineHandle waving;
};

} // namespace Main::Scripts::UserInterface
