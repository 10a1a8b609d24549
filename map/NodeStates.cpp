/*
 * What a node does on entering each of its states. Each Enter finds the node through the handler
 * and drives its model, label, stars and line, skipping whichever of them is missing.
 * NodeClosedState's component also serves the others, which use its switches without entering it.
 * The unlocked state either runs a first opening, finished later by FocusStep, or hands over to
 * the instantly opened state and then adds focus and figure.
 */
#include "map/NodeStates.h"

#include "map/AdventureLine.h"
#include "map/Node.h"
#include "map/NodeAnimationData.h"
#include "map/NodeModelHandler.h"
#include "map/NodeStarHandler.h"
#include "map/NodeStateHandler.h"
#include "map/NodeWorldCanvas.h"
#include "map/NodesHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/HapticManager.h"
#include "shell/Helper.h"
#include "shell/NodePrefKeys.h"

#include <string>

namespace ProgressionMap {

namespace {

// The focused node lets go of the focus; the map's focus bookkeeping names it.
void UnfocusPrevious(const Node& node) {
    const NodesHolder* holder = node.nodesHolder.Get();
    if (holder == nullptr) return;
    const Node* previous = holder->NodeAt(holder->previousFocusedNode);
    if (previous == nullptr) return;
    if (NodeModelHandler* model = previous->nodeModelHandler.Get()) model->UnfocusedAnimation();
}

void Focus(const Node& node) {
    if (NodeModelHandler* model = node.nodeModelHandler.Get()) model->FocusedAnimation();
}

// The segment that leads into the node: the previous node's.
AdventureLine* IncomingLine(const Node& node) {
    // The first node has no segment leading into it.
    if (node.ID() == 0) return nullptr;
    const Node* previous = node.Neighbour(-1);
    return previous != nullptr ? previous->adventureLine.Get() : nullptr;
}

} // namespace

void NodeClosedState::Enter(NodeStateHandler& /*nodeStateHandler*/) {
    Engine::Log::Info("Node Closed");
    SetNodeClickable(false);
}

// Collider and label go together here, so a node that cannot be touched shows no level number
// either.
void NodeClosedState::SetNodeClickable(bool state) {
    if (Engine::GameObject* collider = onClickCollider.Get()) collider->SetActive(state);
    if (Engine::GameObject* label = worldCanvas.Get()) label->SetActive(state);
}

void NodeClosedState::SetOnlyColliderClickable(bool state) {
    if (Engine::GameObject* collider = onClickCollider.Get()) collider->SetActive(state);
}

void NodeUnlockedState::Enter(NodeStateHandler& nodeStateHandler) {
    Engine::Log::Info("Node Unlocked");
    Node* node = nodeStateHandler.node.Get();
    if (node == nullptr) return;
    // Kept for FocusStep, which runs after this call has returned.
    handler = &nodeStateHandler;
    // The save holds one number, the highest node shown so far. With 3 saved, node 4 gets the full
    // opening and the save moves to 4; entering node 4 again compares 4 < 4 and takes the short
    // way below.
    if (NodePrefKeys::NodeUnlocked() < node->ID()) {
        // Recorded before anything moves: an interrupted animation is not played twice.
        NodePrefKeys::SetNodeUnlocked(node->ID());
        if (NodeModelHandler* model = node->nodeModelHandler.Get()) model->StartRoutine(model->WithAnimationOpenModel());
        const AdventureLine* ownLine = node->adventureLine.Get();
        // The wait is the fill duration of the node's own line, or 0 for a node without one.
        Kiln::Utilities::Helper::InvokeAction(*this, [this] { FocusStep(); }, ownLine != nullptr ? ownLine->fillDuration : 0.0f);
        if (AdventureLine* incoming = IncomingLine(*node)) incoming->SendFigureToCurrentNode();
        return;
    }
    if (!nodeStateHandler.isDisabled) {
        if (NodeInstantlyOpenedState* opened = nodeStateHandler.nodeInstantlyOpenedState.Get()) {
            // Replaces the Unlocked value the caller has set, so the node ends as InstantlyOpened
            // and RevealLastPlay can accept it.
            nodeStateHandler.SetCurrentNodeState(NodeState::InstantlyOpened);
            nodeStateHandler.SwitchState(*opened);
        }
    }
    // Unfocus comes first: previousFocusedNode may be this very node, and in the reverse order its
    // unfocus animation would be the last one asked for.
    UnfocusPrevious(*node);
    Focus(*node);
    if (AdventureLine* incoming = IncomingLine(*node)) incoming->InstaSendFigureToCurrentNode();
}

void NodeUnlockedState::FocusStep() {
    // Handler and node are looked up again, as either may have gone during the wait.
    NodeStateHandler* owner = handler.Get();
    Node* node = owner != nullptr ? owner->node.Get() : nullptr;
    if (node == nullptr) return;
    if (NodesHolder* holder = node->nodesHolder.Get()) {
        holder->currentFocusedNode = node->ID();
        // Both fields now name this node, so the next UnfocusPrevious finds it as the one to
        // release.
        holder->previousFocusedNode = holder->currentFocusedNode;
    }
    Focus(*node);
    if (NodeWorldCanvas* label = node->nodeWorldCanvas.Get()) {
        label->SetLevelTextWithAnimation(NodeAnimationData::NodeFocusedModelDuration, 0.0f);
    }
    // On a first unlock the touch collider and the label are switched on here, not in Enter, so
    // the node becomes clickable with its focus.
    if (NodeClosedState* closed = owner->nodeClosedState.Get()) closed->SetNodeClickable(true);
}

void NodeInstantlyOpenedState::Enter(NodeStateHandler& nodeStateHandler) {
    Node* node = nodeStateHandler.node.Get();
    if (node == nullptr) return;
    if (NodeWorldCanvas* label = node->nodeWorldCanvas.Get()) label->SetLevelText();
    if (NodeModelHandler* model = node->nodeModelHandler.Get()) model->InstantlyOpenModel();
    // Draws the count the star handler already holds; NodeSaveManager loads it before entering
    // this state.
    if (NodeStarHandler* stars = node->nodeStarHandler.Get()) stars->InstantlyOpenStar();
    if (NodeClosedState* closed = nodeStateHandler.nodeClosedState.Get()) closed->SetNodeClickable(true);
}

void NodeClickedState::Enter(NodeStateHandler& nodeStateHandler) {
    const Node* node = nodeStateHandler.node.Get();
    if (node == nullptr) return;
    Engine::Log::Info("Node Clicked " + std::to_string(node->ID()));
    ClickAction(node->ID(), nodeStateHandler);
}

void NodeClickedState::ClickAction(int nodeID, NodeStateHandler& nodeStateHandler) {
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Selection);
    const Node* own = nodeStateHandler.node.Get();
    if (own == nullptr) return;
    const NodesHolder* holder = own->nodesHolder.Get();
    // Falls back to the handler's own node when there is no holder or it has no node under nodeID.
    const Node* clicked = holder != nullptr && holder->NodeAt(nodeID) != nullptr ? holder->NodeAt(nodeID) : own;
    UnfocusPrevious(*own);
    Focus(*clicked);
}

void NodePlayedState::Enter(NodeStateHandler& nodeStateHandler) {
    Engine::Log::Info("Node Played");
    Node* node = nodeStateHandler.node.Get();
    if (node == nullptr) return;
    if (NodeModelHandler* model = node->nodeModelHandler.Get()) model->InstantlyOpenModel();
    // The routine runs on the star handler, not on this state. It scales and colours the marks but
    // does not activate them, so they must have been shown before, as the instantly opened state
    // does.
    if (NodeStarHandler* stars = node->nodeStarHandler.Get()) stars->StartRoutine(stars->WithAnimationOpenStar());
}

} // namespace ProgressionMap
