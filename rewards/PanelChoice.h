#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

class RewardedChoice;

namespace Kiln::UI {
class BouncyButton;
}

namespace Main::Scripts::UserInterface {

// The two ways off a level-end panel, chosen once: a rewarded offer that
// pops in, and a continue button that follows after the remote delay
// (LoseItButtonAppearingDelay) unless a video is under way. A video that
// fails opens the choice again, and, when it ends after the delay, reveals
// the continue button, so that the player is never left without a way on.
// A choice shrinks both buttons away and is reported (a refusal also asks
// the interstitial pacing); the panel acts on OnRewarded or OnContinued.
class PanelChoice final : public Engine::Component {
public:
    Engine::Ref<Kiln::UI::BouncyButton> rwBtn;
    Engine::Ref<Kiln::UI::BouncyButton> continueBtn;
    // The rewarded offer on rwBtn: its request, its availability spinner
    // and its lock (RewardedChoice).
    Engine::Ref<RewardedChoice> rewardedChoice;
    // The video was watched to the end.
    Engine::Event<> OnRewarded;
    // The continue button was pressed.
    Engine::Event<> OnContinued;
    // A choice is in progress or made; further clicks are ignored.
    bool alreadyClicked = false;

    // Pops the rewarded button in, then, after the delay, the continue button.
    void Reveal();
    // The video has been watched or the player went on; nothing more is taken.
    [[nodiscard]] bool Decided() const noexcept { return decided; }

protected:
    void Awake() override;

private:
    void OnRwClicked();
    void OnContinueClicked();
    void GiveRewarded(RWCallback result);
    void ShowContinueButton();
    static void ShrinkButton(Kiln::UI::BouncyButton* button, bool finishFirst);
    Engine::Routine OpenBtnAfterDelay();

    Engine::Subscription rwClicked;
    Engine::Subscription continueClicked;
    Engine::Subscription rewardedResult;
    bool continueDelayOver = false;
    bool continueShown = false;
    bool decided = false;
};

} // namespace Main::Scripts::UserInterface
