/*
 * Whether an object is active is worked out from its own flag and those of its ancestors, not
 * stored. SetActive compares that result before and after changing the flag, and only a real
 * difference travels down to components and children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& owner, Scene& home, std::string objectName)
    : world(owner), scene(&home), name(std::move(objectName)), transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* at = &transform; at != nullptr; at = at->Parent()) {
        if (!at->GetGameObject().activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    // Under an inactive parent the result stays false, so the flag changes but no component is
    // told.
    if (wasActive != ActiveInHierarchy()) PropagateActivity();
}

void GameObject::PropagateActivity() {
    const bool active = ActiveInHierarchy();
    // Index loops: a component shown here may add components or children.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.destroyRequested) continue;
        if (!active) {
            component.Hide();
            continue;
        }
        // Inside a construction batch the batch creates it once built.
        if (!component.awakened && world.constructionDepth > 0) continue;
        component.RunAwake();
        component.Show();
    }
    // Iterates over a copy, since callbacks may change the child list.
    const std::vector<Transform*> children = transform.Children();
    for (Transform* child : children) {
        // A child switched off itself is inactive either way, so its subtree has no change to hear
        // about.
        if (child->GetGameObject().activeSelf) child->GetGameObject().PropagateActivity();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set before the world sees the component.
    added.owner = this;
    components.push_back(std::move(component));
    world.Register(added);
    world.Awaken(added);
}

} // namespace Engine
