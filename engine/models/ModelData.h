#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/MeshFilter.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One lit shape of a model, placed relative to its parent part (or to the
// model's root when it has none). See content/README.md for the file format.
struct ModelPart {
    // Unique within its model, so that game code can find the part.
    std::string name;
    PrimitiveShape shape = PrimitiveShape::Cube;
    // The part this one hangs from; empty for the model's root.
    std::string parent;
    Vector3 position;
    // Euler angles in degrees, in the engine's order (see Quaternion::Euler).
    Vector3 rotation;
    Vector3 scale = Vector3::One();
    Color color = Color::White();
    // The material's name: "Matte" (lit) or "Glow" (shows its colour unlit).
    std::string material = "Matte";
    bool castShadows = true;
};

// A named model: its parts in an order where every parent comes before its
// children, and, for wearables, the figure's attachment point it sits on.
struct Model {
    std::string name;
    // Empty for models that stand on their own.
    std::string attachTo;
    std::vector<ModelPart> parts;

    // The part of that name, or nullptr.
    [[nodiscard]] const ModelPart* FindPart(std::string_view partName) const;
};

// Every model of one file, in file order.
struct ModelFile {
    std::vector<Model> models;

    // The model of that name, or nullptr.
    [[nodiscard]] const Model* Find(std::string_view modelName) const;
};

// The material names a part may use.
inline constexpr std::string_view kMatteMaterial = "Matte";
inline constexpr std::string_view kGlowMaterial = "Glow";

} // namespace Engine
