#pragma once

#include "room/RoomContent.h"
#include "room/sims/AnimationType.h"

#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Main::Scripts::Sims {

// Where a rest place sits on its furniture: the furniture item, the point
// (x, z) where the resident's weight rests on it, and how far above the
// furniture's top there the place stands.
struct FurnitureSeat {
    int item = 0;
    float surfaceX = 0.0f;
    float surfaceZ = 0.0f;
    float aboveSurface = 0.0f;
};

// A spot of the room a resident stands at, or rests at when it has a rest animation.
struct PlaceContent {
    Engine::Vector3 position;
    // Degrees about the vertical: which way the resident faces (0: +z, away from the viewer).
    float turn = 0.0f;
    int floor = 0;
    std::optional<Pioneer::Character::AnimationType> rest;
    std::optional<FurnitureSeat> seat;
};

// One resident: its figure ("woman", "man", "pet"), its scene object's
// name, the key of its unlock flag, and the room items it wears (woman 9 to
// 11, pet 12, man 13 to 15).
struct ResidentContent {
    std::string name;
    std::string object;
    int id = 0;
    bool isPet = false;
    std::vector<int> items;
    // Walking pace (units per second) and size on the navigation mesh.
    float speed = 0.6f;
    float radius = 0.12f;
    float height = 1.0f;
};

// A piece of furniture the residents walk round: its footprint from the
// room's layout, less `inset` on every side (a floor lamp's foot is smaller
// than its shade), this tall above its floor.
struct ObstacleContent {
    int item = 0;
    float height = 0.5f;
    float inset = 0.0f;
};

// What content/room/residents.json holds: the residents, the places of
// both floors, the upgrade place and the views of it, the idle and rest
// durations, the furniture to walk round and the navigation mesh's sizes.
struct ResidentsContent {
    std::vector<ResidentContent> residents;
    std::vector<PlaceContent> places;
    PlaceContent upgradePlace;
    Room::CameraPlacement upgradeView;
    Room::CameraPlacement petUpgradeView;
    float idleSeconds = 5.0f;
    float restSeconds = 8.0f;
    std::vector<ObstacleContent> obstacles;
    Engine::NavMeshBuildSettings navigation;

    // The resident of that figure name, or nullptr.
    [[nodiscard]] const ResidentContent* Resident(std::string_view name) const;
};

// The fewest idle seconds: the idle lasts a second more or less.
inline constexpr float kLeastIdleSeconds = 1.0f;
// The fewest rest seconds: the rest lasts two seconds more or less.
inline constexpr float kLeastRestSeconds = 2.0f;

// Reads residents.json from the room folder and checks it against the
// room's layout (the items and furniture it names). Each floor must have
// more places to stand (not rest places) than there are residents, so that
// a resident always finds a free one. Throws Room::RoomContentError naming
// the file and the field.
[[nodiscard]] ResidentsContent LoadResidentsContent(const std::filesystem::path& roomFolder, const Room::RoomContent& room);
// The same from a document's text; `fileName` names it in errors.
[[nodiscard]] ResidentsContent ReadResidentsContent(std::string_view text, const std::string& fileName, const Room::RoomContent& room);

} // namespace Main::Scripts::Sims
