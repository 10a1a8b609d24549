#pragma once

#include "engine/models/ModelData.h"

#include <string_view>

namespace Engine {

class GameObject;
class Transform;
class World;

// Creates a model's objects under `parent` (nullptr: the scene root): a root
// object named after the model, and one object per part, named after the
// part and hanging from its parent part, each with a MeshFilter of the
// part's shape and a MeshRenderer whose material carries the part's
// material name and colour. Returns the root.
GameObject& BuildModel(World& world, const Model& model, Transform* parent);

// The part of that name anywhere under a built model's root, or nullptr.
[[nodiscard]] GameObject* FindModelPart(const GameObject& root, std::string_view partName);

} // namespace Engine
