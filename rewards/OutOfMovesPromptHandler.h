#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Main::Scripts::UserInterface {

// The prompt for a player who used every move without solving the level:
// giving up fails the level and plays it again.
//
// The full prompt (extra moves for a rewarded video, the give-up button
// appearing after a delay, the card-swap illustration) replaces this one
// and keeps its operations.
class OutOfMovesPromptHandler final : public Engine::Component {
public:
    // Give up: fail the level and play it again.
    Engine::Ref<Engine::Button> retryBtn;
    // A choice is being processed; further clicks are ignored.
    bool alreadyClicked = false;

    // Shows the prompt; the caller has already switched card input off.
    void OpenPanel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRetryClick();

    Engine::Subscription retryClicked;
};

} // namespace Main::Scripts::UserInterface
