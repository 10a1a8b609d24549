/*
 * Turns a loaded Model into a tree of world objects, and finds parts in such a tree by name.
 * BuildModel walks the parts once, in the order given, and relies on parents preceding their
 * children.
 */
#include "engine/models/ModelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/MeshRenderer.h"

#include <vector>

namespace Engine {

GameObject& BuildModel(World& world, const Model& model, Transform* parent) {
    GameObject& root = world.CreateObject(model.name, parent);
    // Parents come before their children, so each part finds its parent among those already built.
    std::vector<GameObject*> built;
    built.reserve(model.parts.size());
    for (const ModelPart& part : model.parts) {
        Transform* holder = &root.GetTransform();
        // built[i] belongs to model.parts[i], as both advance together, so the index found by name
        // gives the parent's object. With no parent named, the holder stays the root.
        for (std::size_t i = 0; i < built.size() && !part.parent.empty(); ++i) {
            if (model.parts[i].name == part.parent) holder = &built[i]->GetTransform();
        }
        GameObject& object = world.CreateObject(part.name, holder);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(part.position);
        transform.SetLocalRotation(Quaternion::Euler(part.rotation));
        transform.SetLocalScale(part.scale);
        object.AddComponent<MeshFilter>(part.shape);
        object.AddComponent<MeshRenderer>(Material(part.material, part.color)).SetCastShadows(part.castShadows);
        built.push_back(&object);
    }
    return root;
}

GameObject* FindModelPart(const GameObject& root, std::string_view partName) {
    for (const Transform* child : root.GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        // Depth first: a child is tested before its own children, and the first match wins. The
        // starting root itself is not compared.
        if (object.Name() == partName) return &object;
        if (GameObject* found = FindModelPart(object, partName)) return found;
    }
    return nullptr;
}

} // namespace Engine
