#pragma once

#include "engine/core/World.h"

namespace Engine {
class Transform;
}

namespace Main::Scripts::UserInterface {

class HelpButton;
class UndoButton;

// The undo and hint buttons, as the game screen lays them out.
struct PowerUpButtons {
    UndoButton* undo = nullptr;
    HelpButton* hint = nullptr;
};

// Builds the undo ("UndoButton") and hint ("HintButton") buttons along the
// bottom left of the game screen, above the banner, each with its price
// panel, its video panel and its padlock, and the hint chooser beside them.
PowerUpButtons BuildPowerUpButtons(Engine::World& world, Engine::Transform& screen);

} // namespace Main::Scripts::UserInterface
