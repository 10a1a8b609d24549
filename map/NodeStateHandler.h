#pragma once

#include "map/NodeState.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace ProgressionMap {

class Node;
class NodeBaseState;
class NodeClickedState;
class NodeClosedState;
class NodeInstantlyOpenedState;
class NodePlayedState;
class NodeUnlockedState;

// A level node's state machine: the node's five state components, the one
// entered last, and the request that puts the node into a state. A click on
// the node's collider (the NodeOnClicked component) raises the handler's
// NodeOnClicked event, to which the handler itself answers by entering the
// clicked state while it is shown.
class NodeStateHandler final : public Engine::Component {
public:
    Engine::Ref<Node> node;
    Engine::Ref<NodeClosedState> nodeClosedState;
    Engine::Ref<NodeUnlockedState> nodeUnlockedState;
    Engine::Ref<NodeInstantlyOpenedState> nodeInstantlyOpenedState;
    Engine::Ref<NodePlayedState> nodePlayedState;
    Engine::Ref<NodeClickedState> nodeClickedState;
    // The state entered last; none before the first.
    Engine::Ref<NodeBaseState> currentState;
    // A disabled node ignores every request to change its state: its look
    // stays whatever it is. Set per node by the scene.
    bool isDisabled = false;

    // The clicks of the node, raised by its collider's NodeOnClicked component.
    Engine::Event<> NodeOnClicked;

    // The state last asked for; Closed until the first request.
    [[nodiscard]] NodeState CurrentNodeState() const noexcept { return currentNodeState; }
    void SetCurrentNodeState(NodeState value) noexcept { currentNodeState = value; }

    // Puts the node into the state, unless it is disabled. A value outside
    // the five states throws std::out_of_range naming "nodeState" and the
    // value; CurrentNodeState keeps the value, no state is entered.
    void OnStateChanged(NodeState nodeState);
    // Enters the state at once, disabled or not: callers check isDisabled
    // and set CurrentNodeState first. Does not leave the previous state.
    void SwitchState(NodeBaseState& state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The click response: the clicked state, unless disabled.
    void OnClicked();

    NodeState currentNodeState = NodeState::Closed;
    Engine::Subscription clicked;
};

} // namespace ProgressionMap
