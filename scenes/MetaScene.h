#pragma once

#include "scenes/GameContent.h"
#include "scenes/MapView.h"

#include "engine/core/World.h"
#include "room/RoomBuilder.h"
#include "room/sims/ResidentsBuilder.h"

namespace Engine {
class Camera;
class CameraBrain;
class Canvas;
class RectTransform;
class VirtualCamera;
class Vignette;
} // namespace Engine
namespace Kiln::UI {
class AdventureUI;
class UIManager;
} // namespace Kiln::UI
namespace Kiln::UI::Currency {
class CurrencyUI;
}
namespace Kiln::Utilities {
class ObjectPooler;
}
class BonusUI;
class OutOfStarUI;
namespace Main::Scripts::UserInterface {
class DailyRewardButton;
}
namespace Main::Scripts::Managers {
class CameraController;
class ParticleManager;
} // namespace Main::Scripts::Managers
namespace Main::Scripts::UserInterface {
class SimButtonsAnimationHandler;
class SimUpgradeButtonsHandler;
} // namespace Main::Scripts::UserInterface

// The meta scene, built in parts that each area adds to: the cameras, the
// effects, the screen, the room; the map view and the residents are built
// beside them from the same parts.
//
//     Meta::Parts meta = Meta::BuildCommon(world);
//     meta.room = Meta::BuildRoom(world, content, meta);
//     Meta::BuildPrompts(world, meta);
//     meta.map = Meta::BuildMap(world, content, meta);
//     Meta::BuildRoomTutorial(world, meta);
//     // BuildResidents(world, content, meta) ...
//     Meta::BuildStartUp(world, meta);
namespace Huedeck::Scenes::Meta {

// The main camera and its rigs.
struct Cameras {
    Engine::Camera* main = nullptr;
    Engine::CameraBrain* brain = nullptr;
    Engine::Vignette* vignette = nullptr;
    Main::Scripts::Managers::CameraController* controller = nullptr;
    // The room's rig (the highest priority of the views) and the residents' upgrade rigs.
    Engine::VirtualCamera* roomRig = nullptr;
    Engine::VirtualCamera* upgradeRig = nullptr;
    Engine::VirtualCamera* petUpgradeRig = nullptr;
};

// The screen-space interface.
struct Screen {
    Engine::Canvas* canvas = nullptr;
    Kiln::UI::UIManager* ui = nullptr;
    // The adventure screen with its play button; its rect holds the screen's buttons.
    Kiln::UI::AdventureUI* adventure = nullptr;
    Engine::RectTransform* adventureRect = nullptr;
    Kiln::UI::Currency::CurrencyUI* currency = nullptr;
    Kiln::Utilities::ObjectPooler* pooler = nullptr;
    // The bonus-level offer; its OnPromptOpen and OnPromptClose tell the
    // screen's other buttons to make way for it.
    BonusUI* bonus = nullptr;
    // The out-of-stars prompt of unaffordable item taps.
    OutOfStarUI* outOfStars = nullptr;
    // The daily reward under the currency strip, above the room, where the
    // coins it pays are counted; the room's items keep every tap below it.
    Main::Scripts::UserInterface::DailyRewardButton* dailyReward = nullptr;
};

// The residents and their buttons on the room screen.
struct Residents {
    Main::Scripts::Sims::ResidentsView view;
    // The bonus offer's OnPromptOpen hides the buttons (ChangeActiveAllButtons(false, true)).
    Main::Scripts::UserInterface::SimUpgradeButtonsHandler* buttons = nullptr;
    Main::Scripts::UserInterface::SimButtonsAnimationHandler* animation = nullptr;
};

struct Parts {
    Cameras cameras;
    Screen screen;
    Main::Scripts::Managers::ParticleManager* particles = nullptr;
    Main::Scripts::Room::RoomView room;
    MapView map;
    Residents residents;
};

// The main camera (depth-buffered, following the rigs with blends of the
// controller's change duration), the vignette, the camera controller and
// the room's and residents' rigs, all off until the scene starts.
Cameras BuildCameras(Engine::World& world, const Main::Scripts::Room::RoomContent& room);
// The effect templates of the map and the room, and the two floating hints of an item tap.
Main::Scripts::Managers::ParticleManager& BuildEffects(Engine::World& world);
// The interface root, the adventure screen with its play button and
// room-switch button, the currency strip and the daily reward.
Screen BuildScreen(Engine::World& world);
// The cameras, the effects and the screen.
Parts BuildCommon(Engine::World& world, const GameContent& content);
// The room with its items, wired to the screen, the currency and the effects.
Main::Scripts::Room::RoomView BuildRoom(Engine::World& world, const GameContent& content, const Parts& parts);
// The room's prompts over the screen (the bonus offer, the out-of-stars
// prompt) and the item taps' links to them.
void BuildPrompts(Engine::World& world, Parts& parts);
// The room's tutorial: the couch taught, every other item locked meanwhile.
void BuildRoomTutorial(Engine::World& world, const Parts& parts);
// The residents on the room's navigation mesh, wearing their items, framed
// by the upgrade views, and their buttons on the room screen (scenes/MetaResidents.cpp).
Residents BuildResidents(Engine::World& world, const GameContent& content, const Parts& parts);
// The adventure map beside the room, its rig handed to the camera
// controller; its ProgressionMapManager chooses the first view.
MapView BuildMap(Engine::World& world, const GameContent& content, const Parts& parts);
// What the scene does when it starts: the play button popping in (the
// map's ProgressionMapManager chooses the view and the room-switch button).
void BuildStartUp(Engine::World& world, const Parts& parts);
// Moves the resident buttons and the daily reward off the room on a wide screen.
void LayOutWideBand(const Parts& parts);

} // namespace Huedeck::Scenes::Meta
