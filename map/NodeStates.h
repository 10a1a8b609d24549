#pragma once

#include "map/NodeBaseState.h"

#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace ProgressionMap {

// Closed: the node cannot be touched and shows no label. It also owns the
// switches of the node's touch collider and label, which the other states use.
class NodeClosedState final : public NodeBaseState {
public:
    // The object carrying the node's touch collider; inactive, the node cannot be touched.
    Engine::Ref<Engine::GameObject> onClickCollider;
    // The object holding the node's floating label.
    Engine::Ref<Engine::GameObject> worldCanvas;

    void Enter(NodeStateHandler& nodeStateHandler) override;
    // Shows or hides the collider and the label together.
    void SetNodeClickable(bool state);
    // Shows or hides the collider only.
    void SetOnlyColliderClickable(bool state);
};

// Unlocked: the node the player has just reached. The first time (its ID is
// above the saved "NodeUnlocked") it records that before anything moves, so
// that an interrupted animation is never played again, then opens with the
// figure walking in along the previous segment and takes the focus once the
// path has filled. A node reached before opens at once instead, ending in
// the instantly opened state with the focus and the figure at its end.
class NodeUnlockedState final : public NodeBaseState {
public:
    void Enter(NodeStateHandler& nodeStateHandler) override;

private:
    // Runs once, the node's fill time after a first unlock.
    void FocusStep();

    Engine::Ref<NodeStateHandler> handler;
};

// Instantly opened: a node opened in an earlier visit, shown with its
// label, model and stars, touchable, with no animation.
class NodeInstantlyOpenedState final : public NodeBaseState {
public:
    void Enter(NodeStateHandler& nodeStateHandler) override;
};

// Clicked: the touched node takes the focus from the one that had it.
class NodeClickedState final : public NodeBaseState {
public:
    void Enter(NodeStateHandler& nodeStateHandler) override;
    // A selection haptic, then the focus moves to the node.
    void ClickAction(int nodeID, NodeStateHandler& nodeStateHandler);
};

// Played: the node whose level was just played shows its opened model and
// reveals its star marks one by one.
class NodePlayedState final : public NodeBaseState {
public:
    void Enter(NodeStateHandler& nodeStateHandler) override;
};

} // namespace ProgressionMap
