#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Kiln::Utilities {

class TimerManager;

// A named function timer: it runs its action every `interval` seconds,
// either a given number of times or until it is stopped. Timers live in the
// TimerManager's list, which updates them once per frame in creation order;
// callers hold a Ref that reads as empty once the timer has ended.
//
// An `iteration` below 0 repeats for ever; an `iteration` of N runs the
// action N times and then OnTimerEnds one period later.
class Timer final : public Engine::Object {
public:
    using Action = std::function<void()>;

    // Starts a timer that repeats until stopped, with no name, on game time.
    static Engine::Ref<Timer> Create(Action action, float interval);
    static Engine::Ref<Timer> Create(Action action, float interval, std::string functionID);
    static Engine::Ref<Timer> Create(Action action, float interval, std::string functionID, bool stopAllWithSameID);
    static Engine::Ref<Timer> Create(Action action, float interval, std::string functionID, bool stopAllWithSameID,
                                     bool useUnscaledDeltaTime);
    // Starts a timer. With stopAllWithSameID, live timers of the same name
    // are removed first; with triggerImmediately, the action runs at once
    // and counts as one of the iterations (so an `iteration` of 0 becomes
    // -1 and repeats until stopped). Returns an empty Ref when no
    // world runs to hold the timer.
    static Engine::Ref<Timer> Create(Action action, float interval, std::string functionID, bool stopAllWithSameID,
                                     bool useUnscaledDeltaTime, int iteration, bool triggerImmediately);

    // Removes the first live timer with this name; nothing when there is none.
    static void StopTimer(std::string_view name);
    // Removes every live timer with this name.
    static void StopAllTimers(std::string_view name);
    // The first live timer with this name, or an empty Ref.
    [[nodiscard]] static Engine::Ref<Timer> GetTimer(std::string_view name);
    // Whether some live timer has this name.
    [[nodiscard]] static bool IsFuncActive(std::string_view name);

    // Sets the seconds left until the next firing.
    void SkipIntervalTo(float secondsLeft) noexcept { interval = secondsLeft; }
    // The period added after each firing.
    void SetBaseInterval(float period) noexcept { baseInterval = period; }
    [[nodiscard]] float GetBaseInterval() const noexcept { return baseInterval; }
    // Removes this timer; it fires no more.
    void DestroySelf();
    // The callback run one period after the last counted firing.
    void SetOnTimerEnds(Action callback) { onTimerEnds = std::move(callback); }

    [[nodiscard]] float Interval() const noexcept { return interval; }
    [[nodiscard]] int Iteration() const noexcept { return iteration; }
    [[nodiscard]] const std::string& FunctionID() const noexcept { return functionID; }
    // False once the timer was stopped or ended; its Ref empties after the frame's update.
    [[nodiscard]] bool IsLive() const noexcept { return live; }

private:
    // Only Create can name it, so timers are made only through Create.
    struct Key {};

public:
    Timer(Key, Action action, float interval, std::string functionID, bool useUnscaledDeltaTime, int iteration);

private:
    friend class TimerManager;
    // One frame of the timer: count down, then fire or end.
    void Tick(float scaledDeltaTime, float unscaledDeltaTime);

    Action action;
    Action onTimerEnds;
    float interval;
    float baseInterval;
    int iteration;
    std::string functionID;
    bool useUnscaledDeltaTime;
    bool live = true;
    Engine::Ref<TimerManager> owner;  // the manager whose list holds it
};

} // namespace Kiln::Utilities
