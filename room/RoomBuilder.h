#pragma once

#include "room/ItemData.h"
#include "room/RoomContent.h"

#include "engine/core/World.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Main::Scripts::Room {

class Item;
class ItemBonusRelationshipManager;
class ItemInputManager;
class Raycaster;

// What a built room hands its scene to wire: the items by id, the
// stand-in figures, and the scene-wide parts of the room's taps.
struct RoomView {
    Engine::GameObject* root = nullptr;
    std::array<Item*, kRoomItemCount> items{};
    // The residents' stand-in figures by name ("woman", "man", "pet"), each
    // wearing its items; the residents replace them.
    std::map<std::string, Engine::GameObject*, std::less<>> figures;
    ItemInputManager* input = nullptr;
    ItemBonusRelationshipManager* bonus = nullptr;
    Raycaster* raycaster = nullptr;
};

// Builds the room of the meta scene from its content and item assets: the
// shell; every item with its seven level models (furniture in the room,
// the residents' items on their figures at the points their models name),
// its label, the colliders that make its shown model and its label
// tappable, and its handlers wired to each other; the items' tap gate,
// bonus check and ray caster. The scene wires what lies outside the room
// (currency, screen, effects, the residents). A resident's item starts
// closed; the floor and the wall upgrade with their own animations.
RoomView BuildRoomView(Engine::World& world, const RoomContent& room,
                       const std::vector<std::shared_ptr<ItemData>>& items);

} // namespace Main::Scripts::Room
