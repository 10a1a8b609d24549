#pragma once

#include "puzzle/PromptType.h"

#include "engine/core/World.h"

// The templates the level builder clones: decks, cards (regular and one per
// bonus theme) and pins.
namespace Main::Scripts::GamePlay::PuzzlePrefabs {

// A deck: its Deck and DeckAnimationController.
[[nodiscard]] Engine::Prefab DeckTemplate();

// A regular card: its Card, a box collider the size of a card and the
// selectable marker on the root, and a child model drawing a rounded card
// painted by the card's own material copy, casting shadows.
[[nodiscard]] Engine::Prefab CardTemplate();

// A bonus card: a regular card whose model is the theme's shape ("Sock",
// "Plate", "Tshirt", "Fabric", "Book", "EyeShadow"). None gives the regular card.
[[nodiscard]] Engine::Prefab BonusCardTemplate(PromptType theme);

// A pin: a root to place and scale, and a child model drawing the pin.
[[nodiscard]] Engine::Prefab PinTemplate();

} // namespace Main::Scripts::GamePlay::PuzzlePrefabs
