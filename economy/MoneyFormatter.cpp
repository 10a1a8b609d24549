#include "economy/MoneyFormatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Kiln::Economy {

namespace {

int DecimalDigits(double value) {
    double whole = std::floor(std::fabs(value));
    int digits = 1;
    while (whole >= 10.0) {
        whole = std::floor(whole / 10.0);
        ++digits;
    }
    return digits;
}

// The value with up to two decimals and no trailing zeros, then the suffix.
// Written into a small buffer, since the display formats on every step of
// a counting animation and the result fits a short string.
std::string WithSuffix(double value, char suffix) {
    const auto hundredths = static_cast<std::int64_t>(std::round(value * 100.0));
    const std::int64_t magnitude = std::llabs(hundredths);
    std::array<char, 32> text{};
    char* at = text.data();
    char* const end = text.data() + text.size();
    if (hundredths < 0) *at++ = '-';
    at = std::to_chars(at, end, magnitude / 100).ptr;
    const auto cents = static_cast<int>(magnitude % 100);
    if (cents != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) *at++ = static_cast<char>('0' + cents % 10);
    }
    *at++ = suffix;
    return std::string(text.data(), at);
}

} // namespace

std::string MoneyFormatter::FormatMoney(int money, std::span<const char> suffixes, int min) {
    if (suffixes.empty()) suffixes = DefaultSuffixes;
    if (min < 1) return "Error";
    const double divider = std::pow(10.0, min);
    const int digits = DecimalDigits(money);
    double value = money;
    for (int i = 0; i < digits; ++i) {
        if (DecimalDigits(value) <= min) {
            const std::size_t last = suffixes.size() - 1;
            return WithSuffix(value, suffixes[std::min(static_cast<std::size_t>(i), last)]);
        }
        value /= divider;
    }
    return "Error";
}

} // namespace Kiln::Economy
