#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// A pool of reusable values addressed by index. Released values keep
// their storage (a path's points, a curve's keys), so after warm-up
// acquiring one allocates nothing; its user overwrites what it needs.
template <class T>
class SlotStore {
public:
    [[nodiscard]] std::uint32_t Acquire() {
        if (!freeSlots.empty()) {
            const std::uint32_t index = freeSlots.back();
            freeSlots.pop_back();
            return index;
        }
        items.emplace_back();
        return static_cast<std::uint32_t>(items.size() - 1);
    }
    void Release(std::uint32_t index) { freeSlots.push_back(index); }
    [[nodiscard]] T& operator[](std::uint32_t index) { return items[index]; }
    [[nodiscard]] const T& operator[](std::uint32_t index) const { return items[index]; }

private:
    std::vector<T> items;
    std::vector<std::uint32_t> freeSlots;
};

} // namespace Engine
