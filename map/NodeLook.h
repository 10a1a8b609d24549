#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Material.h"

namespace Engine {
class GameObject;
class MeshRenderer;
} // namespace Engine

namespace ProgressionMap {

class NodesHolder;

// The two meshes of a node's model (its "base" and "inner" parts) that
// change between the map's closed look and the model's own, and the own
// materials remembered while the closed look shows. Level nodes and the
// final node both wear it.
struct NodeLook {
    Engine::Ref<Engine::MeshRenderer> baseMeshRenderer;
    Engine::Ref<Engine::MeshRenderer> innerMeshRenderer;
    Engine::Material defaultBaseMeshMaterial;
    Engine::Material defaultInnerMeshMaterial;

    // Finds the two parts under the model, remembers their materials and,
    // with the map's holder, gives them its closed materials.
    void Close(const Engine::GameObject* model, const NodesHolder* holder);
    // The model's own materials again.
    void Restore();
};

} // namespace ProgressionMap
