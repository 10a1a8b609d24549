#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

// The two builds of figure the procedural poses know. A figure is a small
// skeleton: child objects named as below, anywhere under the object that
// carries the Animator, each with its origin at its joint so that turning
// it swings what hangs from it. Axes as everywhere: x right, y up, z
// forward; the figure faces +z and its origin is on the ground between
// its feet.
//
// Person (11 parts):
//   "Hips"       the body's root, at hip height H above the origin
//   "Torso"      child of Hips, at the waist, reaching up
//   "Head"       child of Torso, at the neck
//   "UpperArmL"  child of Torso at the left shoulder (-x), hanging down;
//   "UpperArmR"  the same at the right shoulder (+x)
//   "LowerArmL", "LowerArmR"  children of the upper arms, at the elbows
//   "UpperLegL", "UpperLegR"  children of Hips at the hip joints, hanging
//                down, each H / 2 long
//   "LowerLegL", "LowerLegR"  children of the upper legs, at the knees,
//                H / 2 down to the sole
// Pet (7 parts):
//   "Body"       the trunk, its middle at height H above the origin
//   "Head"       child of Body, at the neck in front (+z)
//   "Tail"       child of Body, at the rump (-z), reaching back
//   "LegFrontL", "LegFrontR", "LegBackL", "LegBackR"  children of Body
//                at the shoulders and hips, hanging down H to the ground
// Poses move the root part (Hips, Body) in units of its height above the
// origin, so a figure of any size sits, lies and hops in proportion.
enum class FigureKind : std::uint8_t { Person, Pet };

enum class PersonPart : std::uint8_t {
    Hips,
    Torso,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
};

enum class PetPart : std::uint8_t { Body, Head, Tail, LegFrontL, LegFrontR, LegBackL, LegBackR };

inline constexpr int PersonPartCount = 11;
inline constexpr int PetPartCount = 7;
// Room for the parts of either figure in one pose.
inline constexpr int MaxFigureParts = PersonPartCount;

inline constexpr std::array<std::string_view, PersonPartCount> PersonPartNames{
    "Hips", "Torso", "Head", "UpperArmL", "LowerArmL", "UpperArmR", "LowerArmR", "UpperLegL", "LowerLegL", "UpperLegR", "LowerLegR"};
inline constexpr std::array<std::string_view, PetPartCount> PetPartNames{
    "Body", "Head", "Tail", "LegFrontL", "LegFrontR", "LegBackL", "LegBackR"};

// The part names of a figure, in part order.
[[nodiscard]] constexpr std::span<const std::string_view> FigurePartNames(FigureKind kind) {
    if (kind == FigureKind::Pet) return PetPartNames;
    return PersonPartNames;
}

} // namespace Engine
