#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Main::Scripts::UserInterface {

// The panel shown after a regular level was won or skipped: it names the
// level and, on the continue button, credits the level's stars to the star
// balance and leaves the game scene.
//
// The full panel (stars flying from the star panel, the rewarded offer to
// raise or double them, the delayed continue button, the interstitial
// request) replaces this one and keeps its operations.
class SuccessPanelHandler final : public Engine::Component {
public:
    Engine::Ref<Engine::Button> continueBtn;
    // The heading.
    Engine::Ref<Engine::Text> levelTMP;
    // Stars earned in the level, 0..3.
    int _starCount = 0;
    // The continue button was pressed; further presses are ignored.
    bool alreadyClicked = false;
    // OpenStars has run; a second call is ignored.
    bool isAlreadySucceed = false;

    // Shows the panel, headed with the level just won.
    void OpenPanel();
    // Takes the level's stars, once per scene.
    void OpenStars(int starCount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnContinueClicked();

    Engine::Subscription continueClicked;
};

} // namespace Main::Scripts::UserInterface
