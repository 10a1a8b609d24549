#pragma once

#include "engine/nav/NavMesh.h"

#include <ostream>

namespace Engine {

// Path statuses by name in failure messages.
inline void PrintTo(NavPathStatus status, std::ostream* out) {
    constexpr const char* names[] = {"None", "Pending", "Complete", "Partial", "Invalid"};
    *out << names[static_cast<int>(status)];
}

} // namespace Engine
