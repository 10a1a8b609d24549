/*
 * Turns navigation geometry into the data of a single Detour tile, with BuildTile driving the
 * helpers above it. Settings and geometry are checked first; then the triangles fill a voxel grid,
 * which is filtered, eroded and split into regions whose contours become polygons. Each stage
 * reads what the earlier ones left, so their order matters. A failed stage ends the build with a
 * TileData that holds an error text and no data, and the smart pointers free the Recast objects on
 * every way out.
 */
#include "engine/nav/RecastBuild.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Engine::NavBuild {

void DetourDataDeleter::operator()(unsigned char* data) const noexcept { dtFree(data); }

namespace {

// Takes the free function as a template argument, so each Recast type is released by its own
// rcFree function and the deleter needs no state.
template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* object) const noexcept {
        Free(object);
    }
};
using Heightfield = std::unique_ptr<rcHeightfield, FreeWith<rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, FreeWith<rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, FreeWith<rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, FreeWith<rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, FreeWith<rcFreePolyMeshDetail>>;

// A grid larger than this is a stray vertex far away, not a room: refuse
// it rather than allocate hundreds of megabytes.
constexpr long MaxGridCells = 4'000'000;
// Regions smaller than this many cells join a neighbour, for fewer polygons.
constexpr int MergeRegionCells = 400;

// Keeps Recast's first error line for the build result; Recast's timers
// are of no use here.
class BuildContext final : public rcContext {
public:
    // The base constructor switches on logging and timers together. Logging must stay on, since
    // rcContext passes messages to doLog only while it is enabled.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // The text is copied because Recast formats it in a buffer that does not outlive the call.
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, static_cast<std::size_t>(length));
    }
};

std::string CheckSettings(const NavMeshBuildSettings& s) {
    // Each test asks for the good case, so a setting that is not a number fails its comparison and
    // is refused too.
    const bool sizes = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
                       s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f;
    if (!sizes) return "navigation settings out of range (cell sizes and agent height must be positive, slope below 90)";
    if (s.maxAgents < 1 || s.maxSearchNodes < 1 || s.maxSearchNodes > 65535 || s.maxPathPolygons < 1) {
        return "navigation settings out of range (agents, search nodes or path length)";
    }
    return {};
}

// Returns an empty string for usable geometry. It has to run before UpFacingTriangles, which looks
// up vertices by index without a check of its own.
std::string CheckGeometry(const NavMeshGeometry& geometry) {
    const auto& vertices = geometry.Vertices();
    const bool finite = std::all_of(vertices.begin(), vertices.end(), [](const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    });
    const auto& boxes = geometry.Boxes();
    const bool finiteBoxes = std::all_of(boxes.begin(), boxes.end(), [](const NavBox& box) {
        // One sum covers all six values: an infinity or a NaN among them cannot add up to a finite
        // number, and opposite infinities give NaN.
        return std::isfinite(box.min.x + box.min.y + box.min.z + box.max.x + box.max.y + box.max.z);
    });
    if (!finite || !finiteBoxes) return "navigation geometry has a vertex that is not a finite number";
    const int count = static_cast<int>(vertices.size());
    const auto& indices = geometry.Indices();
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) {
        return "navigation geometry has a triangle corner outside its vertex list";
    }
    const auto& areas = geometry.Areas();
    // This is true for an empty list as well, so geometry without triangles stops here. Past this
    // point there is at least one triangle with valid corners, hence a vertex for the bounds to
    // start from.
    if (std::none_of(areas.begin(), areas.end(), [](NavArea area) { return area == NavArea::Walkable; })) {
        return "navigation geometry has no walkable triangle";
    }
    return {};
}

std::vector<float> Flatten(const std::vector<Vector3>& vertices) {
    std::vector<float> flat;
    flat.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    return flat;
}

// Recast takes a triangle as walkable only when it faces up; content need
// not care which way it wound its floors.
std::vector<int> UpFacingTriangles(const NavMeshGeometry& geometry) {
    std::vector<int> triangles = geometry.Indices();
    const auto& v = geometry.Vertices();
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        // Obstacles keep their winding, since TriangleAreas gives them no walkable area whichever
        // way they face.
        if (geometry.Areas()[static_cast<std::size_t>(t)] != NavArea::Walkable) continue;
        int* corner = &triangles[static_cast<std::size_t>(t) * 3];
        const Vector3& a = v[static_cast<std::size_t>(corner[0])];
        const Vector3 normal = Vector3::Cross(v[static_cast<std::size_t>(corner[1])] - a, v[static_cast<std::size_t>(corner[2])] - a);
        // Swapping two corners reverses the normal and leaves the shape alone. Corners (0,0,0),
        // (1,0,0), (0,0,1) have a normal with y = -1; with the last two swapped it is +1.
        if (normal.y < 0.0f) std::swap(corner[1], corner[2]);
    }
    return triangles;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const std::vector<float>& vertices) {
    rcConfig config;
    // Fields not set below stay zero, among them the tile and border sizes, as the whole geometry
    // becomes one tile.
    std::memset(&config, 0, sizeof(config));
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts these in cells. Height and radius round up so that the agent never gets less
    // room than it needs, and climb rounds down so that it never steps too high. With cells 0.25
    // high, a height of 1.8 is 7.2 and becomes 8 cells, while a climb of 0.4 is 1.6 and becomes 1.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    config.maxSimplificationError = s.edgeMaxError;
    // The setting is an area in world units, so it is divided by the area of one cell: 2 square
    // units with cells of 0.5 make 8 cells.
    config.minRegionArea = static_cast<int>(s.regionMinArea / (s.cellSize * s.cellSize));
    config.mergeRegionArea = MergeRegionCells;
    // Detour refuses polygons with more corners than this.
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast cannot sample heights closer than about a cell apart.
    config.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.0f : s.detailSampleDistance;
    config.detailSampleMaxError = s.detailMaxError;
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), config.bmin, config.bmax);
    // Width and height here are the cell counts along x and z; the height of the world plays no
    // part in them.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// The walkable triangles within the slope limit get Recast's walkable
// area; obstacles and steep walkable ones get none and only block.
std::vector<unsigned char> TriangleAreas(BuildContext& context, const NavMeshGeometry& geometry, const rcConfig& config,
                                         const std::vector<float>& vertices, const std::vector<int>& triangles) {
    const int count = geometry.TriangleCount();
    std::vector<unsigned char> areas(static_cast<std::size_t>(count), RC_NULL_AREA);
    // Recast judges by slope alone and writes only the triangles that pass, so the others keep the
    // null area they started with.
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), static_cast<int>(vertices.size() / 3),
                            triangles.data(), count, areas.data());
    // Runs after the slope test, which has also marked level obstacle faces such as the top of a
    // box.
    for (int t = 0; t < count; ++t) {
        if (geometry.Areas()[static_cast<std::size_t>(t)] == NavArea::Obstacle) areas[static_cast<std::size_t>(t)] = RC_NULL_AREA;
    }
    return areas;
}

TileData Failure(std::string error) {
    TileData tile;
    tile.error = std::move(error);
    return tile;
}

TileData Failure(const BuildContext& context, const char* step) {
    return Failure(std::string("navigation mesh build failed while ") + step +
                   (context.firstError.empty() ? "" : ": " + context.firstError));
}

TileData MakeDetourTile(const rcConfig& config, const NavMeshBuildSettings& s, rcPolyMesh& polygons, const rcPolyMeshDetail& detail) {
    for (int i = 0; i < polygons.npolys; ++i) {
        // Recast leaves the flags for the caller to fill. A polygon without WalkFlag would be
        // passed over by queries that include only that flag.
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;
    }
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, unlike the cell counts of the same names in the Recast
    // config.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Failure("Detour could not make the mesh data (too many vertices?)");
    TileData tile;
    // From here the tile owns the memory, and its deleter gives it back through dtFree, the
    // partner of Detour's own allocation.
    tile.data.reset(data);
    tile.size = size;
    tile.polygonCount = polygons.npolys;
    return tile;
}

} // namespace

TileData BuildTile(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    if (std::string error = CheckSettings(settings); !error.empty()) return Failure(std::move(error));
    if (std::string error = CheckGeometry(geometry); !error.empty()) return Failure(std::move(error));

    BuildContext context;
    const std::vector<float> vertices = Flatten(geometry.Vertices());
    const std::vector<int> triangles = UpFacingTriangles(geometry);
    const rcConfig config = MakeConfig(settings, vertices);
    // Checked before the height field is allocated. The width is widened before multiplying, so
    // that where long is larger than int a huge grid is compared rather than overflowed. A grid of
    // 2000 by 2000 cells is just accepted, 2000 by 2001 is not.
    if (static_cast<long>(config.width) * config.height > MaxGridCells) {
        return Failure("navigation geometry spans too large an area for its cell size");
    }
    const std::vector<unsigned char> areas = TriangleAreas(context, geometry, config, vertices, triangles);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch)) {
        return Failure(context, "making the height field");
    }
    // The climb is also the merge limit: where overlapping spans have tops this close, the
    // walkable area wins over the null one.
    if (!rcRasterizeTriangles(&context, vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(), areas.data(),
                              geometry.TriangleCount(), *solid, config.walkableClimb)) {
        return Failure(context, "rasterising the triangles");
    }
    // Steps an agent can climb stay walkable; ledges and spans without
    // head room (under tables, under the upper floor's edge) do not.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    // Has to follow the low-hanging filter, which can make spans walkable again and would undo the
    // ledges removed here.
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
        return Failure(context, "compacting the height field");
    }
    // The compact field holds all that the later steps read, so the larger structure can be freed
    // early.
    solid.reset();
    // Marked before the erosion, so that the agent's radius is kept clear around the boxes as
    // well. Each corner is passed as a pointer to its x, with y and z read from behind it.
    for (const NavBox& box : geometry.Boxes()) rcMarkBoxArea(&context, &box.min.x, &box.max.x, RC_NULL_AREA, *compact);
    // Afterwards the agent's centre may stand anywhere on what is left, and later steps can treat
    // it as a point.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return Failure(context, "eroding by the agent radius");
    if (!rcBuildDistanceField(&context, *compact)) return Failure(context, "building the distance field");
    // The regions grow from the distance field built just above. The 0 is the border size: a
    // single tile has no neighbours to match.
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return Failure(context, "building regions");
    }

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return Failure(context, "tracing contours");
    }
    PolyMesh polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        return Failure(context, "making polygons");
    }
    // Recast does not count an empty result as an error, for example when every floor is narrower
    // than the agent, so it gets its own message here.
    if (polygons->npolys == 0) return Failure("navigation geometry leaves no walkable area for an agent of this size");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact field, which therefore has to live until this step.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError, *detail)) {
        return Failure(context, "sampling the height detail");
    }
    // Detour copies the arrays into its own block, so both meshes may be freed on return.
    return MakeDetourTile(config, settings, *polygons, *detail);
}

} // namespace Engine::NavBuild
