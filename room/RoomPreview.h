#pragma once

#include "room/RoomContent.h"

#include <array>

namespace Engine {
class Camera;
class GameObject;
class World;
} // namespace Engine

namespace Main::Scripts::Room {

// What a preview of the room shows.
struct RoomPreviewSettings {
    // Each item's level, by id.
    std::array<int, kRoomItemCount> levels{};
    // Labels over the items below their top level, as the room shows its requirements.
    bool labels = true;
    // The furniture in its grey look (the residents' upgrade mode).
    bool greyFurniture = false;
};

// The objects of a built preview.
struct RoomPreview {
    Engine::Camera* camera = nullptr;
    // Each item's holder, by id: furniture in the room, residents' items on their figures.
    std::array<Engine::GameObject*, kRoomItemCount> items{};
    // Each item's shown model, by id.
    std::array<Engine::GameObject*, kRoomItemCount> models{};
};

// Builds a still picture of the room from its content, for looking at it
// and measuring its drawing before the room scene exists: the preview
// camera (depth-buffered), a light, the room's shell, every item's model
// at its level, stand-in figures of the residents wearing their items at
// the preview places, and world-space labels. It has no game behaviour.
RoomPreview BuildRoomPreview(Engine::World& world, const RoomContent& room, const RoomPreviewSettings& settings);

} // namespace Main::Scripts::Room
