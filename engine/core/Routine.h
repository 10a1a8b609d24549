#pragma once

#include "engine/core/FrameTime.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

class RoutineScheduler;
struct RoutinePromise;

// What a suspended routine waits for. Every awaitable a routine can
// co_await derives from it; it lives in the routine's frame while the
// routine is suspended, so waiting allocates nothing.
class WaitCondition {
public:
    // Asked once per frame while a routine waits; true lets it resume.
    [[nodiscard]] virtual bool IsDone(const FrameTime& time) = 0;
    // The routine running inside this wait, when it is an awaited routine.
    [[nodiscard]] virtual std::coroutine_handle<RoutinePromise> Nested() const { return nullptr; }

protected:
    ~WaitCondition() = default;
};

// A step routine: a coroutine started on a component and resumed by the
// engine once per frame when its wait is over. Move-only; destroying an
// unstarted routine frees it, a started one belongs to the scheduler.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle coroutine) : handle(coroutine) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine to its new owner.
    [[nodiscard]] Handle Release() { return std::exchange(handle, nullptr); }

    // Awaiting a routine runs it inside the awaiting one, which resumes
    // once it has finished. Its frame belongs to the awaiting routine, so
    // stopping that one stops this one too.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = nullptr;
    }
    Handle handle;
};

struct RoutinePromise {
    WaitCondition* wait = nullptr;      // what the routine waits for, if anything
    bool waitsForEndOfFrame = false;    // resume at the end of this frame
    const FrameTime* time = nullptr;    // the frame clock, set when started
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    // Suspended at first: the scheduler runs it up to its first wait at once.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
};

// Resumes one step of a routine: checks its wait and runs it on when the
// wait is over. Returns true once the routine has finished.
bool StepRoutine(Routine::Handle handle, const FrameTime& time);

// Resumes the routine, or the routine nested in it, that waits for the end
// of the frame. Returns true once the outer routine has finished.
bool StepRoutineAtEndOfFrame(Routine::Handle handle);

struct Routine::ChildAwaiter final : WaitCondition {
    explicit ChildAwaiter(Handle coroutine) : child(coroutine) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    ~ChildAwaiter() {
        if (child) child.destroy();
    }

    bool await_ready() noexcept { return !child; }
    bool await_suspend(std::coroutine_handle<RoutinePromise> parent) {
        child.promise().time = parent.promise().time;
        // The child runs at once up to its first wait, like any started routine.
        if (StepRoutine(child, *child.promise().time)) return false;
        parent.promise().wait = this;
        return true;
    }
    void await_resume() {
        if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
    bool IsDone(const FrameTime& time) override { return StepRoutine(child, time); }
    [[nodiscard]] Handle Nested() const override { return child; }

    Handle child;
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter(Release()); }

// Base of the engine's awaitables: records itself as the routine's wait.
template <class Derived>
struct WaitAwaitable : WaitCondition {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> routine) noexcept {
        static_cast<Derived*>(this)->Begin(*routine.promise().time);
        routine.promise().wait = this;
    }
    void await_resume() const noexcept {}
    void Begin(const FrameTime&) {}

protected:
    ~WaitAwaitable() = default;
};

// Waits until the next frame.
struct NextFrame final : WaitAwaitable<NextFrame> {
    void Begin(const FrameTime& time) { frame = time.frameCount; }
    bool IsDone(const FrameTime& time) override { return time.frameCount > frame; }
    std::int64_t frame = 0;
};

// Waits seconds of game time, which the time scale speeds up, slows down or
// pauses. It ends in the first frame whose clock reaches the end.
struct WaitForSeconds final : WaitAwaitable<WaitForSeconds> {
    explicit WaitForSeconds(float waitSeconds) : seconds(waitSeconds) {}
    void Begin(const FrameTime& time) { until = time.time + seconds; }
    bool IsDone(const FrameTime& time) override { return time.time >= until; }
    float seconds;
    double until = 0.0;
};

// Waits seconds of real time, unaffected by the time scale.
struct WaitForSecondsRealtime final : WaitAwaitable<WaitForSecondsRealtime> {
    explicit WaitForSecondsRealtime(float waitSeconds) : seconds(waitSeconds) {}
    void Begin(const FrameTime& time) { until = time.realtimeSinceStartup + seconds; }
    bool IsDone(const FrameTime& time) override { return time.realtimeSinceStartup >= until; }
    float seconds;
    double until = 0.0;
};

// Waits until a condition holds, asked once per frame.
template <class Predicate>
struct WaitUntil final : WaitAwaitable<WaitUntil<Predicate>> {
    explicit WaitUntil(Predicate condition) : predicate(std::move(condition)) {}
    bool IsDone(const FrameTime&) override { return predicate(); }
    Predicate predicate;
};

// Waits while a condition holds, asked once per frame.
template <class Predicate>
struct WaitWhile final : WaitAwaitable<WaitWhile<Predicate>> {
    explicit WaitWhile(Predicate condition) : predicate(std::move(condition)) {}
    bool IsDone(const FrameTime&) override { return !predicate(); }
    Predicate predicate;
};

// Waits for the end of the current frame, after every update, routine and
// tween of the frame has run.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> routine) noexcept {
        routine.promise().wait = nullptr;
        routine.promise().waitsForEndOfFrame = true;
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
