#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine {

// The shapes the renderer can draw without a model file, plus a named mesh
// for anything else (the renderer draws an unknown name as a cube). Each
// fills the unit box centred on the object: a capsule's ends and a rounded
// box's edges stay round however the box is stretched, and a wedge is the
// box cut from its bottom front edge to its top back edge (a ramp rising
// along +z). A star is a five-pointed star standing in the x-y plane with
// its top point up, as thick as the box is deep.
enum class PrimitiveShape { Cube, Sphere, Cylinder, Quad, Plane, RoundedCard, Pin, Capsule, Cone, Wedge, RoundedBox, Star, Named };

// Which mesh an object's renderer draws: unit-sized, centred on the object,
// scaled by its transform.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(PrimitiveShape primitive) : shape(primitive) {}
    // A named mesh (shape Named).
    explicit MeshFilter(std::string name) : shape(PrimitiveShape::Named), meshName(std::move(name)) {}

    [[nodiscard]] PrimitiveShape Shape() const noexcept { return shape; }
    void SetShape(PrimitiveShape value) { shape = value; }
    [[nodiscard]] const std::string& MeshName() const noexcept { return meshName; }
    void SetMeshName(std::string value) {
        shape = PrimitiveShape::Named;
        meshName = std::move(value);
    }

private:
    PrimitiveShape shape = PrimitiveShape::Cube;
    std::string meshName;
};

} // namespace Engine
