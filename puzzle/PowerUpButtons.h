#pragma once

#include "engine/core/World.h"

namespace Engine {
class Transform;
}

namespace Main::Scripts::GamePlay {
class HintHelper;
}

namespace Main::Scripts::UserInterface {

class HelpButton;
class UndoButton;

// The undo and hint buttons, as the game screen lays them out, and the hint
// chooser; the scene wires them.
struct PowerUpButtons {
    UndoButton* undo = nullptr;
    HelpButton* hint = nullptr;
    GamePlay::HintHelper* hintHelper = nullptr;
};

// Builds the undo ("UndoButton") and hint ("HintButton") buttons along the
// bottom left of the game screen, above the banner, each with its price
// panel, its video panel and its padlock, and the hint chooser beside them.
PowerUpButtons BuildPowerUpButtons(Engine::World& world, Engine::Transform& screen);

} // namespace Main::Scripts::UserInterface
