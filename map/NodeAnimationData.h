#pragma once

namespace ProgressionMap {

// The timings of the map's node animations, in seconds.
struct NodeAnimationData {
    // The star reveal: before the first star, between two stars, and one star's growth.
    static constexpr float WaitBeforeStarAnimationDelay = 0.2f;
    static constexpr float StarBetweenAnimationDelay = 0.3f;
    static constexpr float StarScaleUpDuration = 0.5f;
    // A node's focus, and the growth of a newly unlocked node's label.
    static constexpr float NodeFocusedModelDuration = 0.25f;
    // A node's unfocus, and the pop of a newly opened model.
    static constexpr float NodeUnfocusedModelDuration = 0.2f;
    // The wait before the final node opens.
    static constexpr float NodeAdventureLineDuration = 1.0f;
};

} // namespace ProgressionMap
