#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class World;

// A named object in a scene: a transform, an active flag, a layer for ray
// casts, and the components that give it behaviour. Created and destroyed
// through the World; never deleted directly.
class GameObject final : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const noexcept { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] Transform& GetTransform() noexcept { return transform; }
    [[nodiscard]] const Transform& GetTransform() const noexcept { return transform; }
    [[nodiscard]] World& GetWorld() const noexcept { return world; }
    [[nodiscard]] Scene& GetScene() const noexcept { return *scene; }

    [[nodiscard]] bool ActiveSelf() const noexcept { return activeSelf; }
    // Active itself and every parent active.
    [[nodiscard]] bool ActiveInHierarchy() const;
    // Shows or hides the object and its children at once: their components
    // get OnEnable or OnDisable before this returns.
    void SetActive(bool value);

    [[nodiscard]] int Layer() const noexcept { return layer; }
    void SetLayer(int value) { layer = value; }
    [[nodiscard]] const std::string& Tag() const noexcept { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    [[nodiscard]] bool IsBeingDestroyed() const noexcept { return destroyRequested; }

    // Adds a component. Outside a construction batch it is created (Awake)
    // and shown (OnEnable) at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Component& base = added;
        base.declaresUpdate = !Component::KeepsEmptyUpdate<T>();
        base.declaresLateUpdate = !Component::KeepsEmptyLateUpdate<T>();
        Attach(std::move(component));
        return added;
    }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    // The first component of type T on this object or its descendants, depth first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (const Transform* child : transform.Children()) {
            if (auto* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
            if (auto* found = at->GetGameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components; }

private:
    friend class World;
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Calls OnEnable or OnDisable down the hierarchy after an activity change.
    void PropagateActivity();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (const Transform* child : transform.Children()) {
            child->GetGameObject().CollectInChildren(found, includeInactive);
        }
    }

    World& world;
    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    std::size_t sceneSlot = 0;  // position in the scene's object list
    int layer = 0;
    bool activeSelf = true;
    bool destroyRequested = false;
};

} // namespace Engine
