#pragma once

#include "engine/math/Vector3.h"
#include "engine/tweens/Ease.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ProgressionMap {

// Level nodes on the map; the final node comes after them.
inline constexpr int kMapNodeCount = 40;

// The path segment that leaves a node: how long it takes to fill while the
// figure walks it, with which easing, and where it bends on the way.
struct MapSegment {
    float fillDuration = 1.0f;
    Engine::Ease fillingEase = Engine::Ease::InOutQuad;
    // Points the path passes between its two ends, in order.
    std::vector<Engine::Vector3> via;
};

// The map camera rig and the depths it scrolls between.
struct MapCameraLayout {
    // The rig's depth with the scroll at its start (0) and at its end (1).
    float camMinLimitZ = 0.0f;
    float camMaxLimitZ = 0.0f;
    Engine::Vector3 rigPosition;
    Engine::Vector3 rigEulerAngles;
    float fieldOfView = 60.0f;
    int priority = 10;
};

// A model standing beside the path (a tree, a bush): which model of the
// map's model file, where, turned by how many degrees about the up axis,
// and at what size.
struct MapScenery {
    std::string model;
    Engine::Vector3 position;
    float turn = 0.0f;
    float size = 1.0f;
};

// Where the map's pieces stand (content/map/map.json): the level nodes in
// order of depth, the final node beyond them, one segment per node (segment
// i joins node i to node i + 1, the last one joins the last node to the
// final node) and the camera.
struct MapLayout {
    std::vector<Engine::Vector3> nodes;
    Engine::Vector3 finalNode;
    std::vector<MapSegment> segments;
    MapCameraLayout camera;
    std::vector<MapScenery> scenery;

    // The control points of segment i's spline: where it starts, its
    // bends, where it ends. Empty for an index outside the segments.
    [[nodiscard]] std::vector<Engine::Vector3> SegmentPath(int index) const;
};

// A map file that cannot be used. The message names the file, the field and
// the fault, for example
// "content/map/map.json: segments[3].fillingEase: unknown easing \"Bouncy\"".
class MapLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a map layout from JSON text; sourceName starts every error message.
// Unknown fields, wrong types, counts other than the node count, numbers out
// of range and nodes that do not go further in depth one after the other
// are errors; a segment's `via` and the scenery may be left out.
[[nodiscard]] MapLayout ParseMapLayout(std::string_view jsonText, std::string_view sourceName);

// Reads a map file; the path as given names the file in error messages.
[[nodiscard]] MapLayout LoadMapLayoutFile(const std::filesystem::path& file);

// The map file of a content folder: map/map.json.
[[nodiscard]] std::filesystem::path MapLayoutFilePath(const std::filesystem::path& contentDirectory);

} // namespace ProgressionMap
