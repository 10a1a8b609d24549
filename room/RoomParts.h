#pragma once

#include "room/RoomContent.h"

#include "engine/core/World.h"
#include "engine/math/Color.h"

#include <string>

namespace Engine {
class BoxCollider;
class Camera;
class GameObject;
class Text;
class Transform;
} // namespace Engine

// Pieces that every picture of the room is made of: its light, its
// camera's place, the stand-in figures, and the floating labels.
namespace Main::Scripts::Room::RoomParts {

// World units per canvas unit of a floating label: labels are laid out in hundredths.
inline constexpr float kLabelScale = 0.0085f;

// The objects of an item's floating label.
struct ItemLabel {
    // The world-space canvas, at the label point.
    Engine::GameObject* canvas = nullptr;
    // What shows and hides and punches: the pill and everything on it. Its
    // collider makes a tap on the label a tap on the item.
    Engine::GameObject* holder = nullptr;
    Engine::GameObject* starIcon = nullptr;
    Engine::Text* starText = nullptr;
    // The video icon of a rewarded level ("FREE").
    Engine::GameObject* videoIcon = nullptr;
};

// The room's light: from above, a little from the left and from the viewer, as the cards are lit.
void AddRoomLight(Engine::World& world);
// Places an object where a camera placement says.
void PlaceCamera(Engine::GameObject& object, const CameraPlacement& placement);
// A camera that looks at the room: the placement's lens, the dusk behind
// the room, and the depth-buffered drawing with soft shadows.
void SetUpRoomCamera(Engine::Camera& camera, const CameraPlacement& placement);
// A label floating at a point local to its holder, facing the viewer however the holder turns.
ItemLabel BuildItemLabel(Engine::World& world, Engine::Transform& holder, const Engine::Vector3& at, const std::string& name);
// A stand-in figure of a resident (its body only) at a place.
Engine::GameObject& BuildStandInFigure(Engine::World& world, const RoomContent& room, const FigurePlacement& placement,
                                       const ResidentFigure& figure);
// A floating hint: a world-space text over a soft pill, the size of an item's label.
Engine::Prefab FloatingHintTemplate(std::string name, std::string text, Engine::Color color);

} // namespace Main::Scripts::Room::RoomParts
