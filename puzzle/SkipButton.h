#pragma once

#include "ads/RWCallback.h"
#include "economy/RewardedOffer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Button.h"

namespace Main::Scripts::UserInterface {

// The game screen's skip: it finishes the level at once, for a rewarded
// video ("skipped_level") in regular levels and for nothing in bonus
// levels. A regular level's button appears when the level starts; a skip
// waits for a running swap or undo to land before it solves the level.
class SkipButton final : public Engine::Component {
public:
    Engine::Ref<Engine::Button> btn;
    // The rewarded-video availability spinner.
    Engine::Ref<Engine::GameObject> spinner;
    // Decorations shown and hidden with the button.
    Engine::Ref<Engine::GameObject> bar1;
    Engine::Ref<Engine::GameObject> bar2;

    // Shows or hides the button with its decorations; on level 1 it stays hidden.
    void SetButton(bool value);
    // Makes the button pressable again.
    void OpenButton();
    // A skip has been granted and waits for the cards to land, or is done.
    [[nodiscard]] bool IsSkipping() const noexcept { return skipping; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnPressed();
    void VideoResult(RWCallback result);
    void Skip();
    static Engine::Routine SkipWhenSettled();

    Kiln::Economy::RewardedOffer offer{"skipped_level"};
    // An endless attention shake, kept and paused while hidden.
    Engine::Sequence shake;
    Engine::Subscription pressed;
    Engine::Subscription levelStarted;
    bool skipping = false;
};

} // namespace Main::Scripts::UserInterface
