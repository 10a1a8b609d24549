#pragma once

#include "engine/core/Routine.h"

#include <coroutine>
#include <cstddef>
#include <utility>

namespace Kiln::Utilities {

// Reusable waits for step routines. Most of the game's sequences wait a
// fixed number of seconds between steps, many times a second across the
// game, so the wait objects come from two pools instead of being made anew:
//
//     co_await BetterWaitForSeconds::Wait(0.5f);
//
// After warm-up a wait allocates nothing. A wait goes back into its pool as
// soon as it is over, or when the routine awaiting it is stopped.
class BetterWaitForSeconds {
public:
    static constexpr int POOL_INITIAL_SIZE = 5;

    // A wait measured in game time, which the time scale speeds up, slows
    // down or pauses.
    class WaitForSeconds final : public Engine::WaitCondition {
    public:
        // The game-time moment at which the wait ends.
        float waitUntil = 0.0f;
        // True until the game clock reaches waitUntil.
        [[nodiscard]] bool KeepWaiting() const;
        [[nodiscard]] bool IsDone(const Engine::FrameTime& time) override { return time.time >= waitUntil; }
    };

    // A wait measured in real time since start-up, unaffected by the time scale.
    class WaitForSecondsRealtime final : public Engine::WaitCondition {
    public:
        // The real-time moment at which the wait ends.
        float waitUntil = 0.0f;
        // True until the real-time clock reaches waitUntil.
        [[nodiscard]] bool KeepWaiting() const;
        [[nodiscard]] bool IsDone(const Engine::FrameTime& time) override {
            return time.realtimeSinceStartup >= waitUntil;
        }
    };

    // A wait on loan from its pool: awaitable once by a routine, and given
    // back when the wait is over or the loan is dropped, whichever comes first.
    template <class Kind>
    class Loan {
    public:
        Loan(Loan&& other) noexcept : wait(std::exchange(other.wait, nullptr)) {}
        Loan& operator=(Loan&& other) noexcept {
            if (this != &other) {
                GiveBack();
                wait = std::exchange(other.wait, nullptr);
            }
            return *this;
        }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan() { GiveBack(); }

        // The pooled wait object, or nullptr once it went back to its pool.
        [[nodiscard]] Kind* Get() const noexcept { return wait; }
        Kind* operator->() const noexcept { return wait; }

        bool await_ready() const noexcept { return wait == nullptr; }
        void await_suspend(std::coroutine_handle<Engine::RoutinePromise> routine) const noexcept {
            routine.promise().wait = wait;
        }
        // The routine runs on: the wait is over, so it is free for the next one.
        void await_resume() noexcept { GiveBack(); }

    private:
        friend class BetterWaitForSeconds;
        explicit Loan(Kind* pooled) noexcept : wait(pooled) {}
        void GiveBack() noexcept {
            if (wait != nullptr) BetterWaitForSeconds::Return(std::exchange(wait, nullptr));
        }
        Kind* wait;
    };

    // A game-time wait of `seconds`, counted from the current frame's clock.
    [[nodiscard]] static Loan<WaitForSeconds> Wait(float seconds);
    // A real-time wait of `seconds`, counted from the current frame's clock.
    [[nodiscard]] static Loan<WaitForSecondsRealtime> WaitRealtime(float seconds);

    // Waits of each kind resting in their pool.
    [[nodiscard]] static std::size_t PooledWaits() noexcept;
    [[nodiscard]] static std::size_t PooledRealtimeWaits() noexcept;
    // Waits of each kind ever made; it stops rising once the pools are warm.
    [[nodiscard]] static std::size_t MadeWaits() noexcept;
    [[nodiscard]] static std::size_t MadeRealtimeWaits() noexcept;

private:
    static void Return(WaitForSeconds* wait) noexcept;
    static void Return(WaitForSecondsRealtime* wait) noexcept;
};

} // namespace Kiln::Utilities
