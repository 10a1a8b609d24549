#pragma once

#include "engine/nav/NavMesh.h"

#include <memory>
#include <string>

namespace Engine::NavBuild {

// Detour's tile data, in memory Detour allocated; the mesh takes it over.
struct DetourDataDeleter {
    void operator()(unsigned char* data) const noexcept;
};
using DetourData = std::unique_ptr<unsigned char, DetourDataDeleter>;

// The flag every walkable polygon carries; queries include only these.
inline constexpr unsigned short WalkFlag = 1;

struct TileData {
    DetourData data;
    int size = 0;
    int polygonCount = 0;
    std::string error;  // set when there is no data
};

// Voxelises the geometry with Recast and turns the walkable surface into
// one Detour tile: rasterise, filter what an agent cannot stand on or under,
// erode by the agent's radius, split into regions, trace and simplify their
// contours, make polygons and the height detail that keeps ramps accurate.
[[nodiscard]] TileData BuildTile(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

} // namespace Engine::NavBuild
