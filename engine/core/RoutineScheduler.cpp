/*
 * Keeps started coroutines in reusable slots and steps them in two passes: ResumeReady for
 * ordinary waits, ResumeEndOfFrame for those waiting on the frame's end. Start lists a slot in
 * `started` and runs its first step at once; ResumeReady moves it to `order` in a later frame.
 * Finish destroys the coroutine but leaves its index listed until Sweep, so no slot is reused
 * while a list still names it. A slot's generation tells handles to its present routine from stale
 * ones.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

bool RoutineHandle::IsRunning() const { return scheduler != nullptr && scheduler->IsRunning(*this); }

void RoutineHandle::Stop() {
    if (scheduler != nullptr) scheduler->Stop(*this);
}

RoutineScheduler::RoutineScheduler(const FrameTime& frameTime) : time(frameTime) {}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    std::uint32_t index = 0;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.coroutine = routine.Release();
    // Must be set before the first step, because awaitables read the clock through the promise
    // when they begin to wait.
    slot.coroutine.promise().time = &time;
    slot.owner = owner;
    if (owner != nullptr) ++owner->routineCount;
    slot.startFrame = time.frameCount;
    // A reused slot may still carry the flag from a routine that was stopped.
    slot.stopRequested = false;
    // Built before Step, which may grow `slots` and leave `slot` dangling. If the routine finishes
    // in that step, the generation moves on and this handle reads as not running.
    const RoutineHandle handle(this, index, slot.generation);
    // Listed before it runs, so a routine it starts in its first step comes after it.
    started.push_back(index);
    Step(index, [](RoutineScheduler& scheduler, Slot& s) { return StepRoutine(s.coroutine, scheduler.time); });
    return handle;
}

// Skips freed slots still listed, and a routine already on the stack, which must not be resumed
// from within itself.
void RoutineScheduler::Step(std::uint32_t index, StepFunction step) {
    // Index again after the step: a routine that starts another may grow the slot list.
    if (!slots[index].coroutine || slots[index].running) return;
    slots[index].running = true;
    const bool finished = step(*this, slots[index]);
    Slot& slot = slots[index];
    slot.running = false;
    // A stop requested during the step is carried out here, now that the coroutine has returned
    // control.
    if (finished || slot.stopRequested) Finish(slot);
}

// Expects a slot that holds a suspended coroutine and is an element of `slots`, since its index
// comes from its address. An exception is logged only if no stop was requested.
void RoutineScheduler::Finish(Slot& slot) {
    if (!slot.stopRequested && slot.coroutine.promise().error) {
        const std::string owner = slot.owner != nullptr ? slot.owner->GetGameObject().Name() : std::string("(none)");
        try {
            std::rethrow_exception(slot.coroutine.promise().error);
        } catch (const std::exception& error) {
            Log::Error("Routine on " + owner + " stopped by an exception: " + error.what());
        } catch (...) {
            Log::Error("Routine on " + owner + " stopped by an unknown exception");
        }
    }
    if (slot.owner != nullptr) --slot.owner->routineCount;
    slot.coroutine.destroy();
    slot.coroutine = nullptr;
    slot.owner = nullptr;
    // Wraps to 1, skipping the 0 that default handles carry. A routine stopped while running
    // advances twice: 5 becomes 6 in Stop and 7 here.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    released.push_back(static_cast<std::uint32_t>(&slot - slots.data()));
}

void RoutineScheduler::ResumeReady() {
    // Routines started during this frame already ran to their first wait;
    // they are first checked next frame, as a freshly started routine would be.
    // In place and in start order: std::stable_partition would take a heap
    // buffer in every frame that starts a routine.
    std::size_t kept = 0;
    // With slots 4 and 7 started in frames 9 and 10, frame 10 moves 4 to `order` and keeps 7.
    // `kept` never passes the read position, so no unread entry is overwritten.
    for (const std::uint32_t index : started) {
        if (slots[index].startFrame < time.frameCount) {
            order.push_back(index);
        } else {
            started[kept++] = index;
        }
    }
    started.resize(kept);

    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Step(order[i], [](RoutineScheduler& scheduler, Slot& s) { return StepRoutine(s.coroutine, scheduler.time); });
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    const auto stepAtEnd = [](RoutineScheduler&, Slot& s) { return StepRoutineAtEndOfFrame(s.coroutine); };
    const std::size_t orderCount = order.size();
    for (std::size_t i = 0; i < orderCount; ++i) Step(order[i], stepAtEnd);
    // Read after the first loop, so routines started there are included, while those started by
    // the loop below are not. Indexing stays valid when Start grows the list.
    const std::size_t startedCount = started.size();
    for (std::size_t i = 0; i < startedCount; ++i) Step(started[i], stepAtEnd);
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (released.empty()) return;
    const auto isFree = [this](std::uint32_t index) { return !slots[index].coroutine; };
    // Freed indices must leave both lists before joining freeSlots; otherwise a reused slot would
    // be listed twice and stepped twice in a pass.
    std::erase_if(order, isFree);
    std::erase_if(started, isFree);
    freeSlots.insert(freeSlots.end(), released.begin(), released.end());
    released.clear();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = slots[handle.index];
    if (slot.running) {
        // It is on the stack right now: end it once it yields.
        slot.stopRequested = true;
        // Existing handles go stale at once, though the coroutine lives until Step finishes it.
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        return;
    }
    slot.stopRequested = true;
    Finish(slot);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // The owner's count avoids scanning the slots when it has no routines.
    if (owner == nullptr || owner->routineCount == 0) return;
    for (std::uint32_t index = 0; index < slots.size(); ++index) {
        const Slot& slot = slots[index];
        // The handle takes the slot's current generation so that it passes the check in Stop.
        if (slot.coroutine && slot.owner == owner && !slot.stopRequested) Stop(RoutineHandle(this, index, slot.generation));
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    if (handle.scheduler != this || handle.index >= slots.size()) return false;
    const Slot& slot = slots[handle.index];
    return slot.coroutine && slot.generation == handle.generation && !slot.stopRequested;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const Slot& slot) {
        return slot.coroutine && !slot.stopRequested;
    }));
}

void RoutineScheduler::StopAll() {
    for (Slot& slot : slots) {
        // A coroutine may be destroyed only while suspended, so one on the stack is passed over.
        if (!slot.coroutine || slot.running) continue;
        slot.stopRequested = true;
        Finish(slot);
    }
    Sweep();
}

} // namespace Engine
