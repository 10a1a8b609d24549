#pragma once

#include "room/RoomBuilder.h"
#include "room/RoomContent.h"
#include "room/sims/ResidentsContent.h"

#include "engine/core/World.h"

#include <array>
#include <string>

namespace Engine {
class NavMeshSurface;
}
namespace Main::Scripts::Managers {
class CameraController;
class SimsManager;
} // namespace Main::Scripts::Managers
namespace Main::Scripts::RoomNavMeshSystem {
class WaitingPlaceHolder;
namespace Sims {
class Sim;
}
} // namespace Main::Scripts::RoomNavMeshSystem

namespace Main::Scripts::Sims {

// The residents as built, for the scene to wire to its screen.
struct ResidentsView {
    Engine::NavMeshSurface* navigation = nullptr;
    // False, with the reason in the log, when the room's walkable areas gave no mesh.
    bool navigationBuilt = false;
    RoomNavMeshSystem::WaitingPlaceHolder* places = nullptr;
    Managers::SimsManager* manager = nullptr;
    // By the order of kResidentOrder: woman, man, pet.
    std::array<RoomNavMeshSystem::Sims::Sim*, 3> sims{};

    [[nodiscard]] RoomNavMeshSystem::Sims::Sim* Named(std::string_view name) const;
};

inline constexpr std::array<std::string_view, 3> kResidentOrder{"woman", "man", "pet"};

// Builds the room's residents: the navigation mesh from the room's walkable
// areas and furniture; every waiting place, rest place (kept at its
// furniture's height) and the upgrade place; the residents manager; and
// each resident, hidden until unlocked, with its agent, tap collider, state
// machine and animation parameters. With a built room (`room`), each
// resident takes over the room's figure of it, which starts to move with an
// animator, its items (worn on the figure) following its joints, the
// furniture greys for the upgrade mode and takes no taps during it; the
// upgrade cameras come from `cameras`. Both may be absent (a test world of
// residents alone).
ResidentsView BuildResidentsView(Engine::World& world, const Room::RoomContent& room, const ResidentsContent& residents,
                                 const Room::RoomView* built, Managers::CameraController* cameras);

} // namespace Main::Scripts::Sims
