#pragma once

#include "engine/core/World.h"

namespace Engine {
class Transform;
}

namespace Main::Scripts::UserInterface {

class OutOfMovesPromptHandler;
class StarPanelHandler;
class SuccessPanelHandler;

// Builds the level success panel ("SuccessPanel", hidden) over the game
// screen: the rays, the three star slots the star panel's stars fly onto,
// the heading, the rewarded offer ("MultiplyButton") and the continue
// button ("ContinueButton"). The star panel's stars are taken left to right.
SuccessPanelHandler& BuildSuccessPanel(Engine::World& world, Engine::Transform& screen, const StarPanelHandler& starPanel);

// Builds the out-of-moves prompt ("OutOfMovesPrompt", hidden): the offer,
// the claim button ("ClaimButton"), the give-up button ("RetryButton") and
// the card-swap illustration.
OutOfMovesPromptHandler& BuildOutOfMovesPrompt(Engine::World& world, Engine::Transform& screen);

} // namespace Main::Scripts::UserInterface
