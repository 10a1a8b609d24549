/*
 * Lends out reusable wait objects from two pools, one for game time and one for real time. Wait
 * and WaitRealtime take an object, stamp it with a deadline read from the current world's clock
 * and wrap it in a Loan. The Loan hands it back through Return when the routine resumes or the
 * loan is dropped. The pools are shared by the whole process, not kept per world.
 */
#include "shell/BetterWaitForSeconds.h"

#include "engine/core/World.h"

#include <memory>
#include <vector>

namespace Kiln::Utilities {

namespace {

// A stack of reusable waits. It owns every wait it ever made, so a loan
// never dangles, and its free list has room for all of them, so giving one
// back never allocates.
template <class Kind>
class WaitPool {
public:
    WaitPool() {
        for (int i = 0; i < BetterWaitForSeconds::POOL_INITIAL_SIZE; ++i) Make();
    }

    Kind* Take() {
        // More loans at once than the pool holds make it grow by one; it never shrinks.
        if (resting.empty()) Make();
        Kind* wait = resting.back();
        resting.pop_back();
        return wait;
    }

    // Each wait must come back only once per loan: a second entry for the same pointer would let
    // two routines share one deadline. Loan ensures this by clearing its pointer as it returns the
    // wait.
    void Give(Kind* wait) noexcept { resting.push_back(wait); }

    [[nodiscard]] std::size_t Resting() const noexcept { return resting.size(); }
    [[nodiscard]] std::size_t Made() const noexcept { return made.size(); }

private:
    void Make() {
        made.push_back(std::make_unique<Kind>());
        // Reserving for every wait made, lent ones included, is what lets Give be noexcept: its
        // push_back finds the room already there.
        resting.reserve(made.size());
        resting.push_back(made.back().get());
    }

    std::vector<std::unique_ptr<Kind>> made;
    std::vector<Kind*> resting;
};

WaitPool<BetterWaitForSeconds::WaitForSeconds>& waitForSecondsPool() {
    // Built on first use, so even a mere count from PooledWaits creates the pool and reports its
    // five initial waits.
    static WaitPool<BetterWaitForSeconds::WaitForSeconds> pool;
    return pool;
}

WaitPool<BetterWaitForSeconds::WaitForSecondsRealtime>& waitForSecondsRealtimePool() {
    static WaitPool<BetterWaitForSeconds::WaitForSecondsRealtime> pool;
    return pool;
}

// The current frame's clock; before any world runs, time has not started.
const Engine::FrameTime& Clock() {
    static const Engine::FrameTime stopped;
    const Engine::World* world = Engine::World::Current();
    return world != nullptr ? world->Time() : stopped;
}

} // namespace

// The opposite of IsDone, but reading the current world's clock instead of a time passed in.
bool BetterWaitForSeconds::WaitForSeconds::KeepWaiting() const { return Clock().time < waitUntil; }

bool BetterWaitForSeconds::WaitForSecondsRealtime::KeepWaiting() const {
    return Clock().realtimeSinceStartup < waitUntil;
}

BetterWaitForSeconds::Loan<BetterWaitForSeconds::WaitForSeconds> BetterWaitForSeconds::Wait(float seconds) {
    WaitForSeconds* wait = waitForSecondsPool().Take();
    // A pooled wait still carries its last deadline, so it must be overwritten on each loan. At
    // time 12, a wait of 0.5 ends at 12.5; zero or negative seconds are over at the first check.
    wait->waitUntil = static_cast<float>(Clock().time + seconds);
    return Loan<WaitForSeconds>(wait);
}

BetterWaitForSeconds::Loan<BetterWaitForSeconds::WaitForSecondsRealtime> BetterWaitForSeconds::WaitRealtime(
    float seconds) {
    WaitForSecondsRealtime* wait = waitForSecondsRealtimePool().Take();
    wait->waitUntil = static_cast<float>(Clock().realtimeSinceStartup + seconds);
    return Loan<WaitForSecondsRealtime>(wait);
}

std::size_t BetterWaitForSeconds::PooledWaits() noexcept { return waitForSecondsPool().Resting(); }

std::size_t BetterWaitForSeconds::PooledRealtimeWaits() noexcept { return waitForSecondsRealtimePool().Resting(); }

std::size_t BetterWaitForSeconds::MadeWaits() noexcept { return waitForSecondsPool().Made(); }

std::size_t BetterWaitForSeconds::MadeRealtimeWaits() noexcept { return waitForSecondsRealtimePool().Made(); }

void BetterWaitForSeconds::Return(WaitForSeconds* wait) noexcept { waitForSecondsPool().Give(wait); }

void BetterWaitForSeconds::Return(WaitForSecondsRealtime* wait) noexcept { waitForSecondsRealtimePool().Give(wait); }

} // namespace Kiln::Utilities
