/*
 * Blends two figure poses part by part, rotations by slerp and offsets along a straight line, into
 * a new pose.
 */
#include "engine/anim/Pose.h"

namespace Engine {

Pose BlendPoses(const Pose& from, const Pose& to, float weight) {
    Pose blended;
    for (int part = 0; part < MaxFigureParts; ++part) {
        blended[part].rotation = Quaternion::Slerp(from[part].rotation, to[part].rotation, weight);
        blended[part].offset = Vector3::Lerp(from[part].offset, to[part].offset, weight);
    }
    return blended;
}

} // namespace Engine
