#pragma once

#include "engine/anim/Figure.h"
#include "engine/anim/Pose.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

// What a figure can be seen doing: walking, three ways of standing idle,
// the motions of a rest place, and the pose on the upgrade place. Every
// motion has a pose for both figures (a pet shakes a paw, cheers with a
// hop).
enum class FigureMotion : std::uint8_t { Walk, Idle1, Idle2, Idle3, HandShaking, Cheer, Sleeping, Sitting, UpgradeIdle };

inline constexpr int FigureMotionCount = 9;

// Each motion's state and parameter name in a figure's animator, as the
// residents' animation types name them ("Siting" spelled as theirs is).
inline constexpr std::array<std::string_view, FigureMotionCount> FigureMotionNames{
    "Walk", "Idle1", "Idle2", "Idle3", "HandShaking", "Cheer", "Sleeping", "Siting", "UpgradeIdle"};

// Writes a figure's pose `time` seconds into a motion over every part of
// `pose`. Motions loop; a still one (sitting, sleeping) only breathes.
using PoseClip = void (*)(float time, Pose& pose);

[[nodiscard]] PoseClip FigureClip(FigureKind kind, FigureMotion motion);

// Seconds of one walk cycle, two steps: a person's at any speed, a pet's trot.
inline constexpr float PersonWalkCycleSeconds = 1.0f;
inline constexpr float PetWalkCycleSeconds = 0.6f;

} // namespace Engine
