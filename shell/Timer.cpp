/*
 * Runs an action each time a countdown expires, for a set number of times or until stopped. The
 * Create overloads all end in the last one, which hands the new timer to TimerManager; lookups and
 * stops by name go through that manager too. Without a manager, Create returns an empty Ref and
 * the stops by name do nothing. Tick does the counting, firing and ending.
 */
#include "shell/Timer.h"

#include "shell/TimerManager.h"

#include <limits>
#include <memory>

namespace Kiln::Utilities {

namespace {
// One iteration fewer. A count below 0 never reaches 0 again; it stops at
// the smallest int instead of overflowing after two billion firings.
int Spent(int iteration) { return iteration > std::numeric_limits<int>::min() ? iteration - 1 : iteration; }
} // namespace

// The first interval is also the period: interval is counted down, while baseInterval keeps the
// full length for each reload.
Timer::Timer(Key, Action timerAction, float firstInterval, std::string name, bool unscaled, int iterations)
    : action(std::move(timerAction)),
      interval(firstInterval),
      baseInterval(firstInterval),
      iteration(iterations),
      functionID(std::move(name)),
      useUnscaledDeltaTime(unscaled) {}

Engine::Ref<Timer> Timer::Create(Action action, float interval) {
    // An iteration count of -1 never reaches 0, so the shorter overloads make timers that repeat
    // until stopped.
    return Create(std::move(action), interval, std::string(), false, false, -1, false);
}

Engine::Ref<Timer> Timer::Create(Action action, float interval, std::string functionID) {
    return Create(std::move(action), interval, std::move(functionID), false, false, -1, false);
}

Engine::Ref<Timer> Timer::Create(Action action, float interval, std::string functionID, bool stopAllWithSameID) {
    return Create(std::move(action), interval, std::move(functionID), stopAllWithSameID, false, -1, false);
}

Engine::Ref<Timer> Timer::Create(Action action, float interval, std::string functionID, bool stopAllWithSameID,
                                 bool useUnscaledDeltaTime) {
    return Create(std::move(action), interval, std::move(functionID), stopAllWithSameID, useUnscaledDeltaTime, -1,
                  false);
}

Engine::Ref<Timer> Timer::Create(Action action, float interval, std::string functionID, bool stopAllWithSameID,
                                 bool useUnscaledDeltaTime, int iteration, bool triggerImmediately) {
    TimerManager* manager = TimerManager::Instance();
    if (manager == nullptr) return {};
    // Old timers go before the new one is added; the other way round, the new timer would match
    // its own name and be removed.
    if (stopAllWithSameID) manager->RemoveAll(functionID);
    if (triggerImmediately) {
        // The timer is not in the manager yet, so the action cannot find it by name. With a count
        // of 1 this is the sole firing, and the first expiry only ends the timer.
        if (action) action();
        // The immediate firing spends an iteration, so a count of 0 becomes
        // -1 and repeats until stopped.
        iteration = Spent(iteration);
    }
    return &manager->Add(std::make_unique<Timer>(Key{}, std::move(action), interval, std::move(functionID),
                                                 useUnscaledDeltaTime, iteration));
}

void Timer::StopTimer(std::string_view name) {
    TimerManager* manager = TimerManager::Instance();
    if (manager == nullptr) return;
    if (Timer* timer = manager->Find(name)) manager->Remove(*timer);
}

void Timer::StopAllTimers(std::string_view name) {
    if (TimerManager* manager = TimerManager::Instance()) manager->RemoveAll(name);
}

Engine::Ref<Timer> Timer::GetTimer(std::string_view name) {
    TimerManager* manager = TimerManager::Instance();
    return manager != nullptr ? manager->Find(name) : nullptr;
}

bool Timer::IsFuncActive(std::string_view name) { return GetTimer(name).Get() != nullptr; }

void Timer::DestroySelf() {
    if (!live) return;
    if (TimerManager* manager = owner.Get()) {
        manager->Remove(*this);
        return;
    }
    // With the manager gone there is nothing to remove the timer from, so it is only marked as no
    // longer live.
    live = false;
}

void Timer::Tick(float scaledDeltaTime, float unscaledDeltaTime) {
    interval -= useUnscaledDeltaTime ? unscaledDeltaTime : scaledDeltaTime;
    if (interval > 0.0f) return;
    // The count is tested before firing, so the end comes one interval after the last action: a
    // count of 2 at 1 second fires at 1 and 2 and ends at 3.
    if (iteration == 0) {
        if (onTimerEnds) onTimerEnds();
        DestroySelf();
        return;
    }
    // At most one firing happens per tick. After a 3-second frame a 1-second timer is still at -1
    // once reloaded, so it fires again on the next tick until it has caught up.
    if (action) action();
    iteration = Spent(iteration);
    // The overshoot carries over, so the period does not drift.
    interval += baseInterval;
}

} // namespace Kiln::Utilities
