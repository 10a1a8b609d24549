#pragma once

#include "engine/anim/Figure.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>

namespace Engine {

// How far one part is turned and moved from its rest placement: turned
// about its own joint, moved (root parts only, by convention) in units of
// the root's rest height.
struct PartPose {
    Quaternion rotation;
    Vector3 offset;
};

// A whole figure's pose, one entry per part in part order; the rest pose
// when default-made.
struct Pose {
    std::array<PartPose, MaxFigureParts> parts{};

    [[nodiscard]] PartPose& operator[](int part) { return parts[static_cast<std::size_t>(part)]; }
    [[nodiscard]] const PartPose& operator[](int part) const { return parts[static_cast<std::size_t>(part)]; }
};

// The pose between two, `weight` of the way from `from` to `to`.
[[nodiscard]] Pose BlendPoses(const Pose& from, const Pose& to, float weight);

} // namespace Engine
