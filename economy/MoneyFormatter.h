#pragma once

#include <span>
#include <string>

namespace Kiln::Economy {

// The short money text of the currency display: up to `min` integer digits
// and two decimals, then a magnitude suffix, so 1500 reads "1.5K".
class MoneyFormatter {
public:
    // Space (no magnitude), thousands, millions, billions, trillions.
    static constexpr char DefaultSuffixes[] = {' ', 'K', 'M', 'B', 'T'};

    // Divides by 10^min until the integer part has at most `min` digits,
    // then writes the value with up to two decimals (rounded half away from
    // zero, trailing zeros dropped) and the suffix of the number of
    // divisions; past the last suffix the last one is used. An empty suffix
    // list means the default one. "Error" when no division fits (min < 1).
    // Examples: 0 -> "0 ", 999 -> "999 ", 1000 -> "1K", 1234567 -> "1.23M",
    // 999999 -> "1000K".
    [[nodiscard]] static std::string FormatMoney(int money, std::span<const char> suffixes = DefaultSuffixes, int min = 3);
};

} // namespace Kiln::Economy
