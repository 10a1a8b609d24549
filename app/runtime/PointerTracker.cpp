/*
 * Gives fingers small pointer ids from a fixed table of slots, where a slot's index is the id: a
 * touch takes the first unused slot, and a lift frees it for the next finger.
 */
#include "app/runtime/PointerTracker.h"

namespace App {

std::optional<int> PointerTracker::FingerDown(std::int64_t finger) {
    // A finger that never reported lifting keeps its id.
    if (const auto existing = FingerOf(finger)) return existing;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].used) continue;
        slots[i] = {finger, true};
        return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> PointerTracker::FingerOf(std::int64_t finger) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].used && slots[i].finger == finger) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> PointerTracker::FingerUp(std::int64_t finger) {
    const auto id = FingerOf(finger);
    // The old finger number stays behind, so lookups must test used too.
    if (id) slots[static_cast<std::size_t>(*id)].used = false;
    return id;
}

} // namespace App
