#include "engine/tweens/TweenPool.h"

namespace Engine::Detail {

std::uint32_t TweenPool::Acquire() {
    std::uint32_t slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        if ((slotCount & ChunkMask) == 0) chunks.push_back(std::make_unique<Chunk>());
        slot = slotCount++;
    }
    Record(slot).flags = TweenFlag::Alive;
    return slot;
}

void TweenPool::Release(std::uint32_t slot) {
    TweenRecord& record = Record(slot);
    const std::uint32_t generation = record.generation;
    // A reused record keeps nothing of its last user: reset it all now,
    // which also ends the captures of its callbacks.
    record = TweenRecord{};
    record.generation = generation == UINT32_MAX ? 1 : generation + 1;
    Extras(slot) = TweenExtras{};
    freeSlots.push_back(slot);
}

TweenRecord* TweenPool::Find(std::uint32_t slot, std::uint32_t generation) noexcept {
    if (slot >= slotCount) return nullptr;
    TweenRecord& record = Record(slot);
    if (record.generation != generation || (record.flags & TweenFlag::Alive) == 0) return nullptr;
    return &record;
}

} // namespace Engine::Detail
