#pragma once

#include <cstdint>

namespace Bench {

// Number of calls to the global operator new since the program started. The
// benchmarks replace operator new to count them, so a steady frame that
// allocates shows up as a non-zero counter.
[[nodiscard]] std::uint64_t AllocationCount() noexcept;

} // namespace Bench
