#pragma once

#include "engine/core/FrameTime.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class RoutineScheduler;

// Names a started routine. Reads as not running once the routine finished
// or was stopped; safe to keep after that.
class RoutineHandle {
public:
    RoutineHandle() = default;
    [[nodiscard]] bool IsRunning() const;
    // Stops the routine if it still runs.
    void Stop();

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* owner, std::uint32_t slotIndex, std::uint32_t slotGeneration)
        : scheduler(owner), index(slotIndex), generation(slotGeneration) {}
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// Runs every started routine once per frame, in start order. Routines are
// only removed from its lists at the end of the frame, so starting or
// stopping one from inside another is safe.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& frameTime);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait and keeps it if it did
    // not finish. The owner names it in error lines and stops it when hidden.
    RoutineHandle Start(Routine routine, Component* owner);

    // Frame step: every routine started before this frame whose wait is over resumes once.
    void ResumeReady();
    // End of the frame: routines waiting for it resume; finished ones are swept.
    void ResumeEndOfFrame();

    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    [[nodiscard]] bool IsRunning(const RoutineHandle& handle) const;
    [[nodiscard]] std::size_t RunningCount() const;
    // Drops every routine (the world shuts down).
    void StopAll();

private:
    struct Slot {
        Routine::Handle coroutine;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        std::int64_t startFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };

    using StepFunction = bool (*)(RoutineScheduler&, Slot&);
    void Step(std::uint32_t index, StepFunction step);
    void Finish(Slot& slot);
    void Sweep();

    const FrameTime& time;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> order;    // slots resumed each frame, in start order
    std::vector<std::uint32_t> started;  // slots started since the last frame step
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> released; // finished this frame, reusable after the sweep
};

} // namespace Engine
