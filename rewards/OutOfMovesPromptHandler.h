#pragma once

#include "ads/RWCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"

#include <string>

class RewardedChoice;

namespace Kiln::UI {
class BouncyButton;
}
namespace Main::Scripts::Commands {
class CommandInvoker;
}
namespace Main::Scripts::Managers {
class InputManager;
}

namespace Main::Scripts::UserInterface {

class CardSwapIllustration;

// The prompt for a player who used every move without solving the level:
// extra moves for a rewarded video ("GET {0} EXTRA MOVES!", as many as the
// moves made, at most 10) and, after a delay, a button to give up, which
// fails the level and plays it again. Two cards trade places on it in a loop.
//
// It can open again when the extra moves run out; each opening offers
// moves afresh from the history of that moment, with the claim button
// pressable again. A video that fails after the give-up button's delay
// reveals the give-up button, so the player is never left without a way on.
class OutOfMovesPromptHandler final : public Engine::Component {
public:
    static constexpr int MaxOffer = 10;

    // Wired by the scene: the move history the offer is taken from and
    // given back to, and the card input it switches on again.
    Engine::Ref<Commands::CommandInvoker> invoker;
    Engine::Ref<Managers::InputManager> input;

    // Give up: fail the level and play it again.
    Engine::Ref<Kiln::UI::BouncyButton> retryBtn;
    // Watch a video for extra moves.
    Engine::Ref<Kiln::UI::BouncyButton> claimBtn;
    // The offer line, and its short form on the claim button.
    Engine::Ref<Engine::Text> amountText;
    Engine::Ref<Engine::Text> littleAmountText;
    // The card-swap illustration, played while the prompt is open.
    Engine::Ref<CardSwapIllustration> cardSwap;
    // The rewarded offer on claimBtn: its request, its availability spinner
    // and its lock (RewardedChoice).
    Engine::Ref<RewardedChoice> rewardedChoice;
    // A choice is being processed; further clicks are ignored.
    bool alreadyClicked = false;
    // Moves offered now.
    int offerCount = 0;
    const std::string claimBtnRWKey = "claimed_move";

    // Shows the prompt; the caller has already switched card input off.
    void OpenPanel();
    // Offers as many moves as the history holds, at most MaxOffer.
    void SetAmountText();

protected:
    void Awake() override;

private:
    void OnClaimClick();
    void OnRetryClick();
    void GiveRewarded(RWCallback result);
    void ShowRetryButton();
    Engine::Routine RevealRetryAfterDelay();

    Engine::Subscription claimClicked;
    Engine::Subscription rewardedResult;
    Engine::Subscription retryClicked;
    Engine::RoutineHandle retryReveal;
    bool retryDelayOver = false;
};

} // namespace Main::Scripts::UserInterface
