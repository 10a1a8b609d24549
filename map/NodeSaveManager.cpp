/*
 * Keeps the saved progress and the map's nodes in step. A win enters through RecordPlayedLevel,
 * which stores the last play and has StarReadAndWrite fold it into the star record and the unlock
 * count. At map load LoadNodeStates folds again, copies the saved stars into the nodes' star
 * handlers and opens the nodes reached so far. From then on SaveNodeStars copies the handlers'
 * counts back to the save, which is why it waits for the `loaded` flag.
 */
#include "map/NodeSaveManager.h"

#include "map/CameraController.h"
#include "map/MapRunState.h"
#include "map/Node.h"
#include "map/NodeModelHandler.h"
#include "map/NodeStarHandler.h"
#include "map/NodeStateHandler.h"
#include "map/NodeStates.h"
#include "map/NodesHolder.h"
#include "map/ProgressionMapManager.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/NodePrefKeys.h"
#include "shell/PrefKeyFormats.h"
#include "shell/SavedValue.h"

#include <algorithm>

namespace ProgressionMap {

namespace {

// The most stars a level earns.
constexpr int kMaxNodeStars = 3;

bool IsLevelNode(int node) { return node >= 0 && node < NodePrefKeys::LevelNodeCount; }

} // namespace

int NodeSaveManager::GetNodeStarCount(int nodeIndex) {
    return Main::Scripts::SavedValue::Int(Main::Scripts::PrefKeyFormats::NodeStarCount(nodeIndex), 0);
}

// Writes the count as given, neither clamped nor compared with the record; StarReadAndWrite makes
// those checks before it calls this.
void NodeSaveManager::SetNodeStarCount(int nodeIndex, int starCount) {
    Main::Scripts::SavedValue::SetIntLogged(Main::Scripts::PrefKeyFormats::NodeStarCount(nodeIndex), starCount);
}

void NodeSaveManager::StarReadAndWrite() {
    if (NodePrefKeys::FinalNodeReady()) return;
    const int node = NodePrefKeys::LastPlayedNode();
    const int earned = NodePrefKeys::LastPlayedNodeEarnedStarCount();
    // A last play the map cannot have recorded (a damaged save) changes nothing.
    if (!IsLevelNode(node) || earned > kMaxNodeStars) return;
    // A worse replay stops here, such as 1 star against a record of 3. An equal one goes on, so it
    // can still open the next node.
    if (earned < GetNodeStarCount(node)) return;
    // Zero stars get past the line above when the record is 0 too; they must neither unlock a node
    // nor write a record.
    if (earned < 1) return;
    const int unlocked = NodePrefKeys::LastUnlockedNode();
    // Node ids start at 0 while the unlock count starts at 1. With 5 nodes unlocked the newest is
    // node 4: 4 + 1 >= 5 raises the count to 6, and a second run finds 5 >= 6 false. Replaying
    // node 1 gives 2 >= 5 and unlocks nothing.
    if (node + 1 >= unlocked) NodePrefKeys::SetLastUnlockedNode(unlocked + 1);
    SetNodeStarCount(node, earned);
}

void NodeSaveManager::RecordPlayedLevel(int level, int earnedStars) {
    // Level L is node L - 1; the levels after the last node have no node,
    // and what they earn stays off the map.
    if (level < 1 || level > NodePrefKeys::LevelNodeCount) return;
    const int node = level - 1;
    NodePrefKeys::SetLastPlayedNode(node);
    // StarReadAndWrite drops a whole play that has more than kMaxNodeStars, so 5 stars are stored
    // as 3 here to keep the play. Both values must be in the save before the fold, which reads
    // them from there.
    NodePrefKeys::SetLastPlayedNodeEarnedStarCount(std::clamp(earnedStars, 0, kMaxNodeStars));
    // Folded in now rather than at the next map load: the first levels and
    // the room progression play on without one, and the next win would
    // overwrite this play before any map saw it.
    StarReadAndWrite();
    // Covers what the fold leaves out. Level 5 is node 4, so at least 6 nodes must be unlocked
    // afterwards. With 0 stars the fold returns early and the count is raised here; with stars on
    // the newest node it is 6 already and this does nothing.
    if (!NodePrefKeys::FinalNodeReady() && NodePrefKeys::LastUnlockedNode() < node + 2) {
        NodePrefKeys::SetLastUnlockedNode(node + 2);
    }
    // Goes into the world's run state, not the save; RevealLastPlay picks it up there. Without a
    // current world the progress is still recorded and only the reveal is dropped.
    if (Engine::World* world = Engine::World::Current()) MapRunState::Of(*world).playedNodeToReveal = node;
}

void NodeSaveManager::LoadStars(int index) const {
    const NodesHolder* holder = nodesHolder.Get();
    const Node* node = holder != nullptr ? holder->NodeAt(index) : nullptr;
    if (node == nullptr) return;
    if (NodeStarHandler* stars = node->nodeStarHandler.Get()) stars->SetStarCount(GetNodeStarCount(index));
}

// The stars are loaded first because entering the state colours the marks from the handler's
// count. They are loaded for a disabled node as well: SaveNodeStars does not look at isDisabled
// and would otherwise write that node's default 0 over its record.
void NodeSaveManager::OpenInstantly(int index) const {
    LoadStars(index);
    const NodesHolder* holder = nodesHolder.Get();
    const Node* node = holder != nullptr ? holder->NodeAt(index) : nullptr;
    NodeStateHandler* handler = node != nullptr ? node->nodeStateHandler.Get() : nullptr;
    if (handler == nullptr || handler->isDisabled) return;
    NodeInstantlyOpenedState* opened = handler->nodeInstantlyOpenedState.Get();
    if (opened == nullptr) return;
    handler->SetCurrentNodeState(NodeState::InstantlyOpened);
    handler->SwitchState(*opened);
}

void NodeSaveManager::LoadNodeStates() {
    NodesHolder* holder = nodesHolder.Get();
    if (holder == nullptr) return;
    // IDs come before any state is entered: the labels print them and the unlock compares them
    // with the save.
    holder->SetNodeID();
    for (const Engine::Ref<Node>& each : holder->nodes) {
        const Node* node = each.Get();
        if (NodeModelHandler* model = node != nullptr ? node->nodeModelHandler.Get() : nullptr) model->SetNodeMaterial();
    }
    // Must run before the unlock count is read, so that a node unlocked by this very fold is
    // handled as the newest one below.
    StarReadAndWrite();
    const int unlocked = NodePrefKeys::LastUnlockedNode();
    const int count = holder->NodeCount();
    // With a single node unlocked, node 0 simply opens, with no unlock step.
    if (unlocked == 1) {
        for (int i = 0; i < std::min(unlocked, count); ++i) OpenInstantly(i);
    } else if (NodePrefKeys::FinalNodeReady()) {
        for (int i = 0; i < count; ++i) OpenInstantly(i);
    } else {
        // All but the newest open at once: with 5 unlocked, nodes 0 to 3 open here and node 4 is
        // left to PlayUnlockedNodeAction. The min keeps a count larger than the scene's node list
        // within it.
        for (int i = 0; i < std::min(unlocked - 1, count); ++i) OpenInstantly(i);
        // The newest node's stars too: they are written back with the
        // others, and a newest node already played (the last one, where the
        // count stops) would otherwise lose its record at the next pause.
        LoadStars(unlocked - 1);
        const ProgressionMapManager* manager = progressionMapManager.Get();
        if (manager != nullptr && manager->progressionSelector.progressionType == ProgressionType::Adventure) {
            StartRoutine(PlayUnlockedNodeAction(false));
        }
    }
    // Set last, and not at all without a holder, so a pause before this point cannot write the
    // handlers' initial zeros over the saved records.
    loaded = true;
}

Engine::Routine NodeSaveManager::PlayUnlockedNodeAction(bool withDelay) {
    if (NodePrefKeys::FinalNodeReady()) co_return;
    if (withDelay) {
        const Main::Scripts::Managers::CameraController* cameras = cameraController.Get();
        // Twice the camera's change duration, or 2 when there is no camera controller.
        co_await Kiln::Utilities::BetterWaitForSeconds::Wait(2.0f * (cameras != nullptr ? cameras->cameraChangeDuration : 1.0f));
    }
    // Holder, count and node are fetched after the wait, so they match the state of the map when
    // the unlock starts.
    const NodesHolder* holder = nodesHolder.Get();
    const int unlocked = NodePrefKeys::LastUnlockedNode();
    if (holder == nullptr || unlocked > holder->NodeCount()) co_return;
    const Node* node = holder->NodeAt(unlocked - 1);
    NodeStateHandler* handler = node != nullptr ? node->nodeStateHandler.Get() : nullptr;
    // A node still in the Unlocked state is already being opened; entering it again would restart
    // that.
    if (handler == nullptr || handler->CurrentNodeState() == NodeState::Unlocked) co_return;
    if (!handler->isDisabled) {
        if (NodeUnlockedState* state = handler->nodeUnlockedState.Get()) {
            handler->SetCurrentNodeState(NodeState::Unlocked);
            handler->SwitchState(*state);
        }
    }
    co_await Engine::NextFrame{};
}

void NodeSaveManager::SaveNodeStars() const {
    const NodesHolder* holder = nodesHolder.Get();
    if (!loaded || holder == nullptr) return;
    // The newest node is included: with 5 unlocked, nodes 0 to 4 are written. Closed nodes beyond
    // it are left alone, as their counts were not loaded.
    const int unlocked = std::min(NodePrefKeys::LastUnlockedNode(), holder->NodeCount());
    for (int i = 0; i < unlocked; ++i) {
        const Node* node = holder->NodeAt(i);
        const NodeStarHandler* stars = node != nullptr ? node->nodeStarHandler.Get() : nullptr;
        if (stars != nullptr) SetNodeStarCount(node->ID(), stars->StarCount());
    }
}

void NodeSaveManager::RevealLastPlay() {
    int& played = MapRunState::Of(GetWorld()).playedNodeToReveal;
    const NodesHolder* holder = nodesHolder.Get();
    const Node* node = holder != nullptr ? holder->NodeAt(played) : nullptr;
    // Cleared before the checks, through the reference into the run state, so the reveal is used
    // up even when the node turns out not to be open.
    played = -1;
    NodeStateHandler* handler = node != nullptr ? node->nodeStateHandler.Get() : nullptr;
    // Only an instantly opened node qualifies: its marks are already active, which the star
    // animation relies on because it does not activate them itself.
    if (handler == nullptr || handler->CurrentNodeState() != NodeState::InstantlyOpened) return;
    handler->OnStateChanged(NodeState::Played);
}

void NodeSaveManager::OnApplicationPause(bool /*paused*/) { SaveNodeStars(); }

void NodeSaveManager::OnApplicationQuit() { SaveNodeStars(); }

} // namespace ProgressionMap
