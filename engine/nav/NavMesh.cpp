/*
 * Turns walkable geometry into a Detour mesh and answers nearest-point and path queries on it.
 * Build hands finished tile data to the mesh, then sets up the search object; a failure at any
 * step returns an error and no mesh. FindPath snaps both ends to polygons, searches for a chain
 * between them and pulls corners through it. It shares the corner scratch and search object with
 * CorridorLength, so the two must not overlap on one mesh.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/RecastBuild.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Engine {

// Arrays of NavPolyRef go straight to Detour as dtPolyRef arrays, so the two types must match
// exactly.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "Detour was built with 64-bit polygon references");

namespace {
// Corners of one straight path; a room's paths turn a handful of times.
constexpr int MaxStraightCorners = 64;

// Detour reads three floats from this pointer, so Vector3 must keep x, y and z side by side in
// that order.
const float* Data(const Vector3& v) { return &v.x; }
Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// Detour picks among polygons whose bounds touch the search box, so its
// nearest point can lie outside the box; such a point is not near enough.
bool WithinExtents(const Vector3& point, const float* found, const Vector3& halfExtents) {
    // Absorbs rounding at the box's edge: with a half extent of 1, a point 1.00005 away still
    // counts and one 1.001 away does not.
    constexpr float slack = 1e-4f;
    return std::fabs(found[0] - point.x) <= halfExtents.x + slack && std::fabs(found[1] - point.y) <= halfExtents.y + slack &&
           std::fabs(found[2] - point.z) <= halfExtents.z + slack;
}
} // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const noexcept { dtFreeNavMesh(mesh); }

void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const noexcept { dtFreeNavMeshQuery(query); }

NavMesh::NavMesh(BuildKey, const NavMeshBuildSettings& buildSettings)
    : settings(buildSettings),
      filter(std::make_unique<dtQueryFilter>()),
      pathPolygons(static_cast<std::size_t>(buildSettings.maxPathPolygons)),
      straightPath(static_cast<std::size_t>(MaxStraightCorners) * 3) {
    filter->setIncludeFlags(NavBuild::WalkFlag);
}

// Defined here, where the Detour types are complete. Members are destroyed in reverse order of
// declaration, so the query goes before the mesh it points to.
NavMesh::~NavMesh() = default;

NavMeshBuildResult NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavBuild::TileData tile = NavBuild::BuildTile(geometry, settings);
    NavMeshBuildResult result;
    if (!tile.data) {
        result.error = std::move(tile.error);
        return result;
    }
    auto mesh = std::make_unique<NavMesh>(BuildKey{}, settings);
    mesh->detourMesh.reset(dtAllocNavMesh());
    mesh->query.reset(dtAllocNavMeshQuery());
    if (!mesh->detourMesh || !mesh->query) {
        result.error = "out of memory for the navigation mesh";
        return result;
    }
    // On success the mesh owns the tile data and frees it with itself.
    if (dtStatusFailed(mesh->detourMesh->init(tile.data.get(), tile.size, DT_TILE_FREE_DATA))) {
        result.error = "Detour refused the navigation mesh data";
        return result;
    }
    // Let go only after init has succeeded: refused data is still freed by `tile`, and accepted
    // data is not freed twice.
    static_cast<void>(tile.data.release());
    if (dtStatusFailed(mesh->query->init(mesh->detourMesh.get(), settings.maxSearchNodes))) {
        result.error = "out of memory for the navigation search nodes";
        return result;
    }
    mesh->polygonCount = tile.polygonCount;
    result.mesh = std::move(mesh);
    return result;
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point) const {
    return SamplePosition(point, settings.placementExtents);
}

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, const Vector3& halfExtents) const {
    Vector3 nearest;
    if (NearestPolygon(point, halfExtents, nearest) == 0) return std::nullopt;
    return nearest;
}

NavPolyRef NavMesh::NearestPolygon(const Vector3& point, Vector3& nearest) const {
    return NearestPolygon(point, settings.placementExtents, nearest);
}

NavPolyRef NavMesh::NearestPolygon(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const {
    dtPolyRef ref = 0;
    float found[3];
    const dtStatus status = query->findNearestPoly(Data(point), Data(halfExtents), filter.get(), &ref, found);
    // When nothing is found, Detour reports success with a zero reference and leaves `found`
    // unset, so the reference is tested before the point is read. `nearest` is written only on
    // success.
    if (dtStatusFailed(status) || ref == 0 || !WithinExtents(point, found, halfExtents)) return 0;
    nearest = ToVector(found);
    return ref;
}

Vector3 NavMesh::ClosestPointOn(NavPolyRef polygon, const Vector3& point) const {
    float closest[3];
    if (dtStatusFailed(query->closestPointOnPoly(polygon, Data(point), closest, nullptr))) return point;
    return ToVector(closest);
}

NavPathResult NavMesh::FindPath(const Vector3& from, const Vector3& to, std::span<Vector3> corners) {
    Vector3 start;
    Vector3 end;
    const dtPolyRef startRef = NearestPolygon(from, start);
    const dtPolyRef endRef = NearestPolygon(to, end);
    if (startRef == 0 || endRef == 0) return {};

    int polygons = 0;
    const dtStatus status = query->findPath(startRef, endRef, Data(start), Data(end), filter.get(), pathPolygons.data(),
                                            &polygons, static_cast<int>(pathPolygons.size()));
    if (dtStatusFailed(status) || polygons == 0) return {};

    NavPathResult result;
    // Detour ends an unreachable search at the polygon nearest to the goal, so the last polygon
    // tells whether the path arrives. A path too long for the buffer, say 300 polygons with room
    // for 256, also ends short and counts as Partial.
    const bool reached = pathPolygons[static_cast<std::size_t>(polygons) - 1] == endRef;
    result.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    const int count = std::min(StraightPath(start, end, pathPolygons.data(), polygons), static_cast<int>(corners.size()));
    for (int i = 0; i < count; ++i) corners[static_cast<std::size_t>(i)] = ToVector(&straightPath[static_cast<std::size_t>(i) * 3]);
    result.cornerCount = count;
    return result;
}

float NavMesh::CorridorLength(const Vector3& from, const Vector3& to, std::span<const NavPolyRef> polygons) {
    if (polygons.empty()) return 0.0f;
    const int count = StraightPath(from, to, polygons.data(), static_cast<int>(polygons.size()));
    // Infinity rather than 0, which would read as a walker already at its goal.
    if (count == 0) return std::numeric_limits<float>::infinity();
    float length = 0.0f;
    Vector3 previous = from;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = ToVector(&straightPath[static_cast<std::size_t>(i) * 3]);
        // The first corner is the start, which adds nothing when it equals `from`. Corners
        // (0,0,0), (3,0,0) and (3,0,4) give 0 + 3 + 4 = 7.
        length += Vector3::Distance(previous, corner);
        previous = corner;
    }
    // A path with more corners than the scratch holds: the rest as the crow flies.
    if (count == MaxStraightCorners) length += Vector3::Distance(previous, to);
    return length;
}

int NavMesh::StraightPath(const Vector3& from, const Vector3& to, const NavPolyRef* polygons, int count) {
    int corners = 0;
    const dtStatus status = query->findStraightPath(Data(from), Data(to), polygons, count, straightPath.data(), nullptr,
                                                    nullptr, &corners, MaxStraightCorners);
    // Running out of room is no failure to Detour: it keeps the first 64 corners, and
    // CorridorLength recognises that by the full count.
    return dtStatusFailed(status) ? 0 : corners;
}

} // namespace Engine
