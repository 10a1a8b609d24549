#pragma once

#include "engine/core/World.h"

namespace Kiln::Utilities {

// The accessors of a holder of one run's state (tunables, counters, events
// that outlive every scene): the run's world owns one T, made with T's
// defaults on first use and gone with the world, so nothing of one run
// leaks into the next and a test's world starts from the defaults.
//
//     struct BonusTunables : Kiln::Utilities::RunState<BonusTunables> { int Frequency = 5; };
//     BonusTunables::Current().Frequency      // the game that runs now
//     BonusTunables::Of(GetWorld()).Frequency // a component's own run
template <class T>
struct RunState {
    // The holder of the game that runs now; throws when no world runs.
    [[nodiscard]] static T& Current() { return Engine::CurrentState<T>(); }
    // The holder of the given world's run.
    [[nodiscard]] static T& Of(Engine::World& world) { return world.State<T>(); }
};

} // namespace Kiln::Utilities
