#pragma once

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace Engine {
class Transform;
}

class OutOfStarUI;

namespace Main::Scripts::UserInterface {

class BonusSuccessPromptHandler;
class CardSwapIllustration;
class OutOfMovesPromptHandler;
class StarPanelHandler;
class SuccessPanelHandler;

// How one card of an illustration is drawn: its colour and its sprite.
struct CardLook {
    Engine::Color color;
    std::string sprite;
};

// Builds a card-swap illustration ("Cards") centred at `at` on `parent`:
// the turning rays behind, two cards leaning apart, the second a little
// smaller, and the two parents that reorder them.
CardSwapIllustration& BuildCardSwapIllustration(Engine::World& world, Engine::Transform& parent, Engine::Vector2 at,
                                                const CardLook& first, const CardLook& second);

// Builds the level success panel ("SuccessPanel", hidden) over the game
// screen: the rays, the three star slots the star panel's stars fly onto,
// the heading, the rewarded offer ("MultiplyButton") and the continue
// button ("ContinueButton"). The star panel's stars are taken left to right.
SuccessPanelHandler& BuildSuccessPanel(Engine::World& world, Engine::Transform& screen, const StarPanelHandler& starPanel);

// Builds the bonus success panel ("BonusSuccessPanel", hidden): the rays,
// three gold stars, the heading, the rewarded offer ("BonusVideoButton",
// the stars it pays beside a star) and the continue button
// ("BonusContinueButton"). Both ways fly the same three stars.
BonusSuccessPromptHandler& BuildBonusSuccessPanel(Engine::World& world, Engine::Transform& screen);

// Builds the room's out-of-stars prompt ("OutOfStarUI"): the dimmed
// backdrop ("OutOfStarBackdrop") and the panel ("OutOfStarPanel", both
// hidden) with the wobbling star, the reward labels, the claim button
// ("ClaimStarsButton") and the no-thanks button ("NoThanksButton").
OutOfStarUI& BuildOutOfStarPrompt(Engine::World& world, Engine::Transform& screen);

// Builds the out-of-moves prompt ("OutOfMovesPrompt", hidden): the offer,
// the claim button ("ClaimButton"), the give-up button ("RetryButton") and
// the card-swap illustration.
OutOfMovesPromptHandler& BuildOutOfMovesPrompt(Engine::World& world, Engine::Transform& screen);

} // namespace Main::Scripts::UserInterface
