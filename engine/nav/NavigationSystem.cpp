/*
 * Keeps the list of enabled navigation surfaces and steps them in the order they were added, all
 * with the same frame time.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

namespace Engine {

void NavigationSystem::Add(NavMeshSurface& surface) {
    const Ref<NavMeshSurface> added(&surface);
    // A surface added twice keeps one entry; otherwise its agents would move twice a frame.
    if (std::find(surfaces.begin(), surfaces.end(), added) == surfaces.end()) surfaces.push_back(added);
}

void NavigationSystem::Remove(NavMeshSurface& surface) { std::erase(surfaces, Ref<NavMeshSurface>(&surface)); }

void NavigationSystem::Tick(World& world) {
    const float deltaTime = world.Time().deltaTime;
    for (const Ref<NavMeshSurface>& ref : surfaces) {
        if (NavMeshSurface* surface = ref.Get()) surface->Step(deltaTime);
    }
}

} // namespace Engine
