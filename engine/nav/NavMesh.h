#pragma once

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

// A polygon of a navigation mesh, as Detour names it.
using NavPolyRef = std::uint32_t;

// Where a path request stands. Pending: asked for, not yet planned.
// Partial: the destination is on the mesh but cannot be reached, so the
// path ends at the reachable point nearest to it. Invalid: the destination
// (or the start) is not on the mesh, or planning failed; there is no path.
enum class NavPathStatus : std::uint8_t { None, Pending, Complete, Partial, Invalid };

// How the mesh is made from geometry, in world units unless said otherwise.
// The agent sizes decide where walkers fit: the mesh keeps agentRadius
// away from walls and obstacles and leaves out anywhere lower than
// agentHeight, such as the floor under a low table.
struct NavMeshBuildSettings {
    float cellSize = 0.1f;    // ground-plane resolution; smaller fits obstacles closer, builds slower
    float cellHeight = 0.02f;  // vertical resolution; coarser lifts the mesh off ramps
    float agentRadius = 0.25f;
    float agentHeight = 1.6f;
    float agentMaxClimb = 0.3f;    // the tallest step a walker takes
    float agentMaxSlope = 45.0f;   // degrees; steeper triangles are not walkable
    float regionMinArea = 0.16f;   // square units; smaller islands are dropped
    float edgeMaxLength = 6.0f;
    float edgeMaxError = 1.3f;     // in cells: how far polygon edges may cut corners
    float detailSampleDistance = 0.6f;  // spacing of height samples on ramps
    float detailMaxError = 0.05f;  // how far the mesh may float above or sink below the geometry
    // How far around a point the mesh is searched for its nearest place:
    // placing agents, warps and destinations further away than this fail.
    Vector3 placementExtents{1.0f, 1.0f, 1.0f};
    int maxAgents = 8;
    int maxSearchNodes = 2048;  // node pool of path searches, allocated once
    int maxPathPolygons = 256;  // longest path, in polygons
};

class NavMesh;

// A built mesh, or the reason there is none.
struct NavMeshBuildResult {
    std::unique_ptr<NavMesh> mesh;
    std::string error;
};

// A path query's outcome; its corners are written to the caller's buffer.
struct NavPathResult {
    NavPathStatus status = NavPathStatus::Invalid;
    int cornerCount = 0;
};

// A navigation mesh (Recast) and the queries on it (Detour). Built once,
// at scene load; its search pools and scratch buffers are allocated then,
// so queries allocate nothing.
class NavMesh {
public:
    // Only Build can make the key, so only Build constructs a mesh.
    class BuildKey {
        friend class NavMesh;
        BuildKey() = default;
    };
    NavMesh(BuildKey, const NavMeshBuildSettings& buildSettings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh from the geometry's walkable triangles. Geometry that
    // is broken (indices out of range, non-finite vertices) or leaves no
    // walkable area gives an error instead.
    [[nodiscard]] static NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});

    // The nearest point of the mesh within the placement extents, if any.
    [[nodiscard]] std::optional<Vector3> SamplePosition(const Vector3& point) const;
    [[nodiscard]] std::optional<Vector3> SamplePosition(const Vector3& point, const Vector3& halfExtents) const;
    // The nearest polygon within the placement extents and the point on it; 0 when none.
    [[nodiscard]] NavPolyRef NearestPolygon(const Vector3& point, Vector3& nearest) const;
    [[nodiscard]] NavPolyRef NearestPolygon(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const;

    // The point of the polygon closest to `point`, on the mesh's surface;
    // `point` itself when the polygon is gone.
    [[nodiscard]] Vector3 ClosestPointOn(NavPolyRef polygon, const Vector3& point) const;

    // Plans a path and writes its corners, start and end included, into
    // `corners` (as many as fit). Complete or Partial, else Invalid with none.
    NavPathResult FindPath(const Vector3& from, const Vector3& to, std::span<Vector3> corners);
    // The length of the straight path from `from` to `to` through the
    // given polygons (a walker's corridor).
    [[nodiscard]] float CorridorLength(const Vector3& from, const Vector3& to, std::span<const NavPolyRef> polygons);

    [[nodiscard]] int PolygonCount() const noexcept { return polygonCount; }
    [[nodiscard]] const NavMeshBuildSettings& Settings() const noexcept { return settings; }

    // The Detour objects, for the crowd that walks on this mesh.
    [[nodiscard]] dtNavMesh& DetourMesh() const noexcept { return *detourMesh; }
    [[nodiscard]] const dtNavMeshQuery& DetourQuery() const noexcept { return *query; }
    [[nodiscard]] const dtQueryFilter& Filter() const noexcept { return *filter; }

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const noexcept;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const noexcept;
    };

    // Writes the corners through the polygons into straightPath; returns how many.
    [[nodiscard]] int StraightPath(const Vector3& from, const Vector3& to, const NavPolyRef* polygons, int count);

    NavMeshBuildSettings settings;
    std::unique_ptr<dtNavMesh, MeshDeleter> detourMesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtQueryFilter> filter;
    int polygonCount = 0;
    // Scratch for path queries, sized at build.
    std::vector<NavPolyRef> pathPolygons;
    std::vector<float> straightPath;
};

} // namespace Engine
