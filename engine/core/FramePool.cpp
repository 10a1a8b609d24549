/*
 * Requests of up to 4 KiB are rounded up to a size class, and released blocks wait on that class's
 * free list for the next request, while larger ones go straight to the heap. Release must get the
 * size passed to Allocate, because the size alone picks the list.
 */
#include "engine/core/FramePool.h"

#include <array>
#include <new>

namespace Engine {

namespace {
constexpr std::size_t SmallestClass = 128;
constexpr std::size_t ClassCount = 6;  // 128 B .. 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, ClassCount>& FreeLists() {
    static std::array<FreeBlock*, ClassCount> lists{};
    return lists;
}

// The size class holding a frame of this size, or ClassCount for large ones.
std::size_t ClassOf(std::size_t size) {
    // 128 gives class 0, 129 gives class 1, and 4097 passes the last class.
    std::size_t index = 0;
    for (std::size_t capacity = SmallestClass; index < ClassCount; ++index, capacity *= 2) {
        if (size <= capacity) return index;
    }
    return ClassCount;
}
} // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t index = ClassOf(size);
    if (index == ClassCount) return ::operator new(size);
    FreeBlock*& head = FreeLists()[index];
    if (head != nullptr) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    // Allocates the whole class capacity, so any later size of the class fits: 200 bytes take 128
    // << 1 = 256.
    return ::operator new(SmallestClass << index);
}

void FramePool::Release(void* memory, std::size_t size) noexcept {
    const std::size_t index = ClassOf(size);
    if (index == ClassCount) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = FreeLists()[index];
    FreeLists()[index] = block;
}

} // namespace Engine
