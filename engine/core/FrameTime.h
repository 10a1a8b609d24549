#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Engine {

// The clock snapshot of one frame. Gameplay reads only this, never an
// operating-system clock, so a paused or simulated game stays consistent.
struct FrameTime {
    float deltaTime = 0.0f;          // scaled seconds since the previous frame
    float unscaledDeltaTime = 0.0f;  // seconds since the previous frame, ignoring the time scale
    double time = 0.0;               // scaled seconds since start-up
    double unscaledTime = 0.0;       // unscaled seconds since start-up
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
};

// The logic step every run uses: headless runs step it directly, the app
// feeds it from wall time through an accumulator, so both play the same.
inline constexpr float FixedStep = 1.0f / 60.0f;

// Turns wall-clock time into whole fixed steps without drift: the remainder
// of each frame carries over to the next one.
class FixedStepAccumulator {
public:
    explicit FixedStepAccumulator(double step = 1.0 / 60.0, int maxStepsPerFrame = 8)
        : stepSeconds(step), maxSteps(maxStepsPerFrame) {}

    // Adds elapsed wall seconds and returns how many logic steps to run now.
    // After a long stall (a debugger, a suspended app) at most maxSteps run
    // and the rest is dropped, so the game never spirals trying to catch up.
    [[nodiscard]] int Add(double elapsedSeconds) {
        if (elapsedSeconds > 0.0) pending += elapsedSeconds;
        // The tolerance keeps rounding noise from dropping a step at exact multiples.
        int steps = static_cast<int>(pending / stepSeconds + 1e-9);
        if (steps > maxSteps) {
            steps = maxSteps;
            pending = 0.0;
            return steps;
        }
        pending = std::max(0.0, pending - steps * stepSeconds);
        return steps;
    }
    // Fraction of a step waiting in the accumulator, for render interpolation.
    [[nodiscard]] double Remainder() const { return pending / stepSeconds; }
    [[nodiscard]] float Step() const { return static_cast<float>(stepSeconds); }

private:
    double stepSeconds;
    int maxSteps;
    double pending = 0.0;
};

// Seconds of wall time between calls, for the app's accumulator.
class WallClock {
public:
    WallClock() : last(std::chrono::steady_clock::now()) {}
    [[nodiscard]] double Lap() {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::duration<double> elapsed = now - last;
        last = now;
        return elapsed.count();
    }

private:
    std::chrono::steady_clock::time_point last;
};

} // namespace Engine
