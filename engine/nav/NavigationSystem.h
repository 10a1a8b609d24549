#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <vector>

namespace Engine {

class NavMeshSurface;

// Moves the agents of every shown navigation surface once a frame, by the
// frame's scaled time, after routines and before late update, so a
// destination set in Update is planned the same frame and late updates
// (the animator among them) see where the agents went.
class NavigationSystem final : public FrameSystem {
public:
    static constexpr FramePhase phase = FramePhase::Tweens;

    explicit NavigationSystem(World& /*world*/) {}

    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);
    void Tick(World& world) override;

private:
    std::vector<Ref<NavMeshSurface>> surfaces;
};

} // namespace Engine
