#pragma once

#include "room/RoomContent.h"
#include "room/sims/ResidentsContent.h"

#include "engine/nav/NavMeshGeometry.h"

namespace Main::Scripts::Sims {

// The geometry the room's navigation mesh is built from: each walkable
// area of the room's layout (both floors and the stairs) as triangles,
// and each piece of furniture the residents walk round as a solid box
// over its footprint, from its floor up to its height.
[[nodiscard]] Engine::NavMeshGeometry RoomNavigationGeometry(const Room::RoomContent& room, const ResidentsContent& residents);

// The height of a floor of the room (0 the ground, 1 the upper floor).
[[nodiscard]] float FloorHeight(int floor);

} // namespace Main::Scripts::Sims
