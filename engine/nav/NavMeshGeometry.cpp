/*
 * Collects the triangles and solid blocks that a navigation mesh is built from. Each shape is cut
 * into triangles that end in the indexed AddTriangle, which appends three indices and one area
 * together, so triangle t has its corners at indices 3t to 3t + 2 and its area at t. Shapes append
 * fresh vertices and share none with earlier shapes.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>

namespace Engine {

int NavMeshGeometry::AddVertex(const Vector3& position) {
    vertices.push_back(position);
    return static_cast<int>(vertices.size()) - 1;
}

// The indices are stored unchecked; BuildTile refuses the geometry later if one lies outside the
// vertex list.
void NavMeshGeometry::AddTriangle(int a, int b, int c, NavArea area) {
    indices.insert(indices.end(), {a, b, c});
    areas.push_back(area);
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavArea area) {
    const int first = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    AddTriangle(first, first + 1, first + 2, area);
}

void NavMeshGeometry::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, NavArea area) {
    const int first = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    AddVertex(d);
    AddTriangle(first, first + 1, first + 2, area);
    // Both triangles share the diagonal from a to c, which is why the corners must go around the
    // piece in order.
    AddTriangle(first, first + 2, first + 3, area);
}

void NavMeshGeometry::AddFloor(float minX, float minZ, float maxX, float maxZ, float height) {
    AddQuad({minX, height, minZ}, {minX, height, maxZ}, {maxX, height, maxZ}, {maxX, height, minZ}, NavArea::Walkable);
}

void NavMeshGeometry::AddRamp(const Vector3& bottom, const Vector3& top, float width) {
    // Sideways is across the climb, in the ground plane.
    const Vector3 climb = top - bottom;
    // Leaving out climb.y keeps both end edges level. A climb of (0, 2, 4) with width 2 gives a
    // side of (1, 0, 0), one unit to each side of the middle line.
    const Vector3 side = Vector3::Cross(Vector3::Up(), Vector3{climb.x, 0.0f, climb.z}).Normalized() * (width * 0.5f);
    AddQuad(bottom - side, top - side, top + side, bottom + side, NavArea::Walkable);
}

void NavMeshGeometry::AddBox(const Vector3& corner, const Vector3& opposite) {
    const Vector3 min{std::min(corner.x, opposite.x), std::min(corner.y, opposite.y), std::min(corner.z, opposite.z)};
    const Vector3 max{std::max(corner.x, opposite.x), std::max(corner.y, opposite.y), std::max(corner.z, opposite.z)};
    boxes.push_back({min, max});
    // Its faces too, so that it stands in the height field like any solid.
    const int first = static_cast<int>(vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
        // Corner 5 is binary 101, so it takes max.x, min.y and max.z.
        AddVertex({(corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y, (corner & 4) != 0 ? max.z : min.z});
    }
    // Each face as two triangles over corner numbers (bit 0: x, bit 1: y, bit 2: z).
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& face : faces) {
        AddTriangle(first + face[0], first + face[1], first + face[2], NavArea::Obstacle);
        AddTriangle(first + face[0], first + face[2], first + face[3], NavArea::Obstacle);
    }
}

} // namespace Engine
