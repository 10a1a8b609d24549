/*
 * Stores a scene's objects in an unordered owning list; each object records its own index, so
 * Release needs no search.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Engine {

// Defined here because destroying the owned objects needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& objectName) const {
    for (Transform* root : roots) {
        if (root->GetGameObject().Name() == objectName) return &root->GetGameObject();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene = this;
    object->sceneSlot = objects.size();
    objects.push_back(std::move(object));
}

// The object must belong to this scene. Releasing slot 1 of 4 moves the object from slot 3 into 1
// and updates its sceneSlot.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const std::size_t slot = object.sceneSlot;
    std::unique_ptr<GameObject> released = std::move(objects[slot]);
    // Swap-remove: the object list has no meaning of order, roots carry it.
    if (slot + 1 != objects.size()) {
        objects[slot] = std::move(objects.back());
        objects[slot]->sceneSlot = slot;
    }
    objects.pop_back();
    return released;
}

} // namespace Engine
