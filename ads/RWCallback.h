#pragma once

#include <string_view>

// The outcome of a rewarded request, as every rewarded offer receives it.
enum class RWCallback { Success = 0, Fail = 1 };

// "Success" or "Fail", the names analytics and log lines use. A value
// outside the two is an argument-out-of-range error (std::out_of_range).
[[nodiscard]] std::string_view RWCallbackName(RWCallback result);
