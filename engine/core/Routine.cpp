#include "engine/core/Routine.h"

#include "engine/core/FramePool.h"

namespace Engine {

void* RoutinePromise::operator new(std::size_t size) { return FramePool::Allocate(size); }

void RoutinePromise::operator delete(void* memory, std::size_t size) noexcept { FramePool::Release(memory, size); }

bool StepRoutine(Routine::Handle handle, const FrameTime& time) {
    if (handle.done()) return true;
    RoutinePromise& promise = handle.promise();
    if (promise.waitsForEndOfFrame) return false;
    if (promise.wait != nullptr && !promise.wait->IsDone(time)) return false;
    promise.wait = nullptr;
    handle.resume();
    return handle.done();
}

bool StepRoutineAtEndOfFrame(Routine::Handle handle) {
    if (handle.done()) return true;
    RoutinePromise& promise = handle.promise();
    if (promise.waitsForEndOfFrame) {
        promise.waitsForEndOfFrame = false;
        handle.resume();
        return handle.done();
    }
    if (promise.wait == nullptr) return false;
    const Routine::Handle nested = promise.wait->Nested();
    if (!nested || !StepRoutineAtEndOfFrame(nested)) return false;
    // The awaited routine finished at the end of the frame: the outer one
    // goes on right away, as it would have at its next check.
    promise.wait = nullptr;
    handle.resume();
    return handle.done();
}

} // namespace Engine
