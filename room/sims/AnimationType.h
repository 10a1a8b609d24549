#pragma once

#include "engine/anim/FigureMotions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Main::Scripts::Pioneer::Character {

// What a resident is seen doing. Each name is also the name of a bool
// parameter of the resident's animation state machine; the rest places'
// animations are the last five but UpgradeIdle.
enum class AnimationType : std::int32_t {
    Walk = 0,
    Idle1 = 1,
    Idle2 = 2,
    Idle3 = 3,
    HandShaking = 4,
    Cheer = 5,
    Sleeping = 6,
    Siting = 7,
    UpgradeIdle = 8,
};

inline constexpr int kAnimationTypeCount = 9;

// The names, in value order: the same as the figure's motions, so that the
// parameter of each type is the motion of the same name.
inline constexpr const std::array<std::string_view, kAnimationTypeCount>& kAnimationTypeNames = Engine::FigureMotionNames;

[[nodiscard]] constexpr std::string_view AnimationTypeName(AnimationType type) {
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < kAnimationTypeCount ? kAnimationTypeNames[static_cast<std::size_t>(index)] : std::string_view{};
}

// The type of that name, if there is one.
[[nodiscard]] constexpr std::optional<AnimationType> AnimationTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kAnimationTypeNames.size(); ++i) {
        if (kAnimationTypeNames[i] == name) return static_cast<AnimationType>(i);
    }
    return std::nullopt;
}

} // namespace Main::Scripts::Pioneer::Character
