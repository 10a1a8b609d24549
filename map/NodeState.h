#pragma once

#include <cstdint>

namespace ProgressionMap {

// The looks a level node of the map takes. The values are stable: they are
// compared as numbers, and a request outside them is refused.
enum class NodeState : std::int32_t {
    Closed = 0,
    Unlocked = 1,
    InstantlyOpened = 2,
    Clicked = 3,
    Played = 4,
};

} // namespace ProgressionMap
