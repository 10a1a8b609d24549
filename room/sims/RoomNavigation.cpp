/*
 * Gathers the triangles and boxes for the room's navigation mesh from the walkable areas and the
 * obstacles' footprints.
 */
#include "room/sims/RoomNavigation.h"

namespace Main::Scripts::Sims {

namespace {
// The upper floor's walking surface, as the room's layout builds it.
constexpr float UpperFloorHeight = 1.7f;
} // namespace

// Any floor but 0 counts as the upper one.
float FloorHeight(int floor) { return floor == 0 ? 0.0f : UpperFloorHeight; }

Engine::NavMeshGeometry RoomNavigationGeometry(const Room::RoomContent& room, const ResidentsContent& residents) {
    Engine::NavMeshGeometry geometry;
    for (const Room::WalkableArea& area : room.walkable) {
        // Convex: a fan from the first corner covers it.
        const std::vector<Engine::Vector3>& corners = area.polygon;
        // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give none.
        for (std::size_t i = 2; i < corners.size(); ++i) {
            geometry.AddTriangle(corners[0], corners[i - 1], corners[i], Engine::NavArea::Walkable);
        }
    }
    for (const ObstacleContent& obstacle : residents.obstacles) {
        const Room::RoomItemPlacement* item = room.Item(obstacle.item);
        if (item == nullptr) continue;
        const float floor = FloorHeight(item->floor);
        const float in = obstacle.inset;
        // An obstacle 0.5 high upstairs spans y 1.7 to 2.2; with inset 0.1, a footprint from x 1
        // to 2 becomes 1.1 to 1.9.
        geometry.AddBox({item->footprint[0] + in, floor, item->footprint[1] + in},
                        {item->footprint[2] - in, floor + obstacle.height, item->footprint[3] - in});
    }
    return geometry;
}

} // namespace Main::Scripts::Sims
