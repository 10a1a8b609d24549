#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// The standard easing shapes. Each maps a tween's linear progress 0..1 to
// an eased progress that starts at 0 and ends at 1; back and elastic
// shapes overshoot in between.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Number of easing shapes, the size of the easing table.
inline constexpr std::size_t EaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;

// A plain easing function: linear progress in, eased progress out.
using EaseFunction = float (*)(float);

namespace Detail {
// The easing functions in the order of the Ease enumeration (EaseCount of them).
extern const EaseFunction* const EaseTable;
} // namespace Detail

// The function of an easing shape, from a table of plain functions; an
// unknown shape eases linearly.
[[nodiscard]] inline EaseFunction EaseFunctionOf(Ease ease) noexcept {
    const auto index = static_cast<std::size_t>(ease);
    return Detail::EaseTable[index < EaseCount ? index : 0];
}

// The eased progress of a shape at linear progress t (0..1).
[[nodiscard]] inline float EaseValue(Ease ease, float t) noexcept { return EaseFunctionOf(ease)(t); }

} // namespace Engine
