#pragma once

#include "app/render/Placement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace App {

// Calls visit(object, placement) for every shown object of the loaded
// scenes (the active one, then the persistent one), parents before their
// children, with its placement in the world. Objects under a canvas belong
// to the interface and are left out, world-space labels included.
template <class Visit>
void WalkScene(Engine::Transform& transform, const Placement& parent, Visit& visit) {
    const Engine::GameObject& object = transform.GetGameObject();
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    if (object.GetComponent<Engine::Canvas>() != nullptr) return;
    const Placement placement = parent.Child(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    visit(object, placement);
    for (Engine::Transform* child : transform.Children()) WalkScene(*child, placement, visit);
}

template <class Visit>
void WalkScenes(Engine::World& world, Visit visit) {
    for (Engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (Engine::Transform* root : scene->Roots()) WalkScene(*root, Placement{}, visit);
    }
}

} // namespace App
