#pragma once

#include "engine/core/World.h"

namespace TestSupport {

// The first component of type T in the world's loaded scenes, hidden ones
// included (a panel waits hidden until it opens), or nullptr. Tests look
// objects up this way; the game itself gets them handed over by its scene
// builders.
template <class T>
[[nodiscard]] T* FindInScene(const Engine::World& world) {
    const auto found = world.FindObjectsOfType<T>(true);
    return found.empty() ? nullptr : found.front();
}

} // namespace TestSupport
