#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

// What a triangle of the navigation geometry is to a walker: a surface it
// may stand on (floors, stair ramps, steps), or a solid it must go around
// (furniture, walls, railings), whose tops are never walkable.
enum class NavArea : std::uint8_t { Walkable, Obstacle };

// A solid block: nothing inside it, its top included, is walkable.
struct NavBox {
    Vector3 min;
    Vector3 max;
};

// The triangles a navigation mesh is built from, in world units. Walkable
// triangles may be wound either way: the build turns them to face up.
// Obstacle triangles block only where they leave too little head room or
// wall a place in, so a hollow shell of them can enclose walkable floor:
// give solid furniture as boxes, which block their whole volume.
class NavMeshGeometry {
public:
    // Adds a vertex and returns its index.
    int AddVertex(const Vector3& position);
    void AddTriangle(int a, int b, int c, NavArea area);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavArea area);
    // A flat or sloped four-cornered piece; the corners go once around it.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, NavArea area);
    // A level walkable rectangle at the given height, from the smaller to the larger x and z.
    void AddFloor(float minX, float minZ, float maxX, float maxZ, float height);
    // A straight ramp of the given width rising from `bottom` to `top`
    // (the middles of its lower and upper edges).
    void AddRamp(const Vector3& bottom, const Vector3& top, float width);
    // A solid axis-aligned box between two opposite corners, as an obstacle.
    void AddBox(const Vector3& corner, const Vector3& opposite);

    [[nodiscard]] const std::vector<Vector3>& Vertices() const noexcept { return vertices; }
    // Three vertex indices per triangle.
    [[nodiscard]] const std::vector<int>& Indices() const noexcept { return indices; }
    // One area per triangle.
    [[nodiscard]] const std::vector<NavArea>& Areas() const noexcept { return areas; }
    [[nodiscard]] int TriangleCount() const noexcept { return static_cast<int>(areas.size()); }
    [[nodiscard]] const std::vector<NavBox>& Boxes() const noexcept { return boxes; }

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<NavArea> areas;
    std::vector<NavBox> boxes;
};

} // namespace Engine
