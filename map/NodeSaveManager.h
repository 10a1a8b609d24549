#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Main::Scripts::Managers {
class CameraController;
}

namespace ProgressionMap {

class NodesHolder;
class ProgressionMapManager;

// The map's progress in the save, and the map's look rebuilt from it at
// every load: the last play folded in, each node's best stars and state,
// and the newest node unlocked. The star counts are written back whenever
// the application pauses, resumes or quits.
//
// The save's keys are "LastUnlockedNode" (nodes unlocked, 1..40),
// "LastPlayedNode" and "LastPlayedNodeEarnedStarCount" (the last play),
// "NodeUnlocked" (the newest node whose unlock was shown), "FinalNodeReady"
// and "Node_{id}_Star_Count" (a node's best stars).
class NodeSaveManager final : public Engine::Component {
public:
    Engine::Ref<NodesHolder> nodesHolder;
    // Whose progression type decides whether the newest node is unlocked.
    Engine::Ref<ProgressionMapManager> progressionMapManager;
    // Whose camera change the delayed unlock waits for.
    Engine::Ref<Main::Scripts::Managers::CameraController> cameraController;

    // The best stars of a node in the save.
    [[nodiscard]] static int GetNodeStarCount(int nodeIndex);
    static void SetNodeStarCount(int nodeIndex, int starCount);

    // Folds the last play into the saved progress: a play with stars on
    // the newest node unlocks the next one, and a play at least as good as
    // a node's record becomes its record. Running it again with the same
    // last play changes nothing, so it runs at every map load. Nothing is
    // folded in once the final node is ready.
    static void StarReadAndWrite();

    // Records a won regular level, just before the rest of the win is
    // saved: its node becomes the last play, folded in at once. Recording
    // the same play again changes nothing, which the replay after a kill
    // needs. Levels past the map's nodes record nothing. A passed level also
    // keeps the map's newest node at the level that comes next, even when it
    // earned no stars (a skip) or the save was made before the map recorded
    // plays.
    static void RecordPlayedLevel(int level, int earnedStars);

    // The map's load: IDs, the closed look, the last play folded in, the
    // stars and states of the opened nodes, and in the adventure
    // progression the newest node's unlock.
    void LoadNodeStates();
    // Unlocks the newest node, after the camera change when asked.
    Engine::Routine PlayUnlockedNodeAction(bool withDelay);
    // Writes every unlocked node's stars back.
    void SaveNodeStars() const;
    // The node whose level was won last in this run shows its stars again,
    // growing one by one (the played state), once, if it is open.
    void RevealLastPlay();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OpenInstantly(int index) const;
    void LoadStars(int index) const;

    // The nodes hold their saved stars: only then may they be written back.
    bool loaded = false;
};

} // namespace ProgressionMap
