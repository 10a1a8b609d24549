#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/MeshFilter.h"

#include <array>
#include <vector>

namespace App {

// A shape's triangles in the object's local space. Normals are those of the
// local surface (a renderer turns them with the inverse-transpose of the
// object's scale); flat faces repeat their corners so that each corner has
// the face's own normal, round surfaces share them for smooth shading.
struct LocalMesh {
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> normals;
    std::vector<std::array<int, 3>> triangles;

    void Clear() {
        positions.clear();
        normals.clear();
        triangles.clear();
    }
};

// Fills `mesh` with the shape as it fills the unit box (see
// Engine::PrimitiveShape). `scale` is the object's world scale: a capsule's
// ends and a rounded box's edges are shaped so that they are round once
// scaled. Reuses the mesh's capacity.
void BuildShapeMesh(Engine::PrimitiveShape shape, const Engine::Vector3& scale, LocalMesh& mesh);

// Whether the shape is a closed solid, whose faces turned away from the
// eye are hidden by its others (flat shapes are seen from both sides).
[[nodiscard]] bool IsClosedShape(Engine::PrimitiveShape shape);

} // namespace App
