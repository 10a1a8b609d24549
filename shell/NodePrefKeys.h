#pragma once

namespace ProgressionMap {

// The adventure map's progress in the preference store. Nothing is cached:
// every getter reads the store and every setter writes it at once, handing
// "-----> <key> Set : <value>" to the debug log. Keys equal the property names.
class NodePrefKeys {
public:
    // The map's level nodes; "LastUnlockedNode" never leaves 1..this.
    static constexpr int LevelNodeCount = 40;

    // Number of unlocked map nodes; default 1. The setter logs the value it
    // is given and stores it clamped to 1..40; a stored value outside that
    // range (a damaged save) reads clamped too, since nodes are looked up by it.
    [[nodiscard]] static int LastUnlockedNode();
    static void SetLastUnlockedNode(int value);

    // Index of the map node played last; default 0.
    [[nodiscard]] static int LastPlayedNode();
    static void SetLastPlayedNode(int value);

    // Number shown on the final node; default 41.
    [[nodiscard]] static int FinalNodeID();
    static void SetFinalNodeID(int value);

    // Stars earned on the node played last; default 0.
    [[nodiscard]] static int LastPlayedNodeEarnedStarCount();
    static void SetLastPlayedNodeEarnedStarCount(int value);

    // Highest node ID whose unlock animation has been shown; default 0.
    [[nodiscard]] static int NodeUnlocked();
    static void SetNodeUnlocked(int value);

    // The final node of the map is reached; stored as 1 or 0, default false.
    [[nodiscard]] static bool FinalNodeReady();
    static void SetFinalNodeReady(bool value);
};

} // namespace ProgressionMap
