/*
 * Delays a call by running a small routine on the owner.
 */
#include "shell/BetterWaitForSeconds.h"
#include "shell/Helper.h"

#include "engine/core/Component.h"

namespace Kiln::Utilities {

namespace {
// The action is held by value, so it survives the wait.
Engine::Routine InvokeAfter(std::function<void()> action, float delay) {
    co_await BetterWaitForSeconds::Wait(delay);
    // Calling an empty std::function would throw.
    if (action) action();
}
} // namespace

Engine::RoutineHandle Helper::InvokeAction(Engine::Component& owner, std::function<void()> action, float delay) {
    return owner.StartRoutine(InvokeAfter(std::move(action), delay));
}

} // namespace Kiln::Utilities
