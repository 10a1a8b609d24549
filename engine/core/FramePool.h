#pragma once

#include <cstddef>

namespace Engine {

// Recycles coroutine frames by size class, so that starting a routine after
// warm-up takes no heap allocation. Single-threaded, like all game logic.
class FramePool {
public:
    [[nodiscard]] static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
};

} // namespace Engine
