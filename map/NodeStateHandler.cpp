/*
 * Turns clicks and outside requests into entered states. Both paths store the requested NodeState
 * first and then call SwitchState, whose Enter may itself switch on to another state.
 */
#include "map/NodeStateHandler.h"

#include "map/NodeStates.h"

#include <stdexcept>
#include <string>

namespace ProgressionMap {

void NodeStateHandler::OnEnable() {
    // The subscription lasts from enable to disable, so a disabled component does not answer
    // clicks.
    clicked = NodeOnClicked.Subscribe([this] { OnClicked(); });
}

void NodeStateHandler::OnDisable() { clicked.Reset(); }

void NodeStateHandler::OnClicked() {
    if (isDisabled) return;
    NodeClickedState* state = nodeClickedState.Get();
    if (state == nullptr) return;
    currentNodeState = NodeState::Clicked;
    SwitchState(*state);
}

void NodeStateHandler::OnStateChanged(NodeState nodeState) {
    if (isDisabled) return;
    // Stored before entering, because NodeUnlockedState can replace it with InstantlyOpened;
    // storing it afterwards would undo that.
    currentNodeState = nodeState;
    NodeBaseState* state = nullptr;
    switch (nodeState) {
    case NodeState::Closed: state = nodeClosedState.Get(); break;
    case NodeState::Unlocked: state = nodeUnlockedState.Get(); break;
    case NodeState::InstantlyOpened: state = nodeInstantlyOpenedState.Get(); break;
    case NodeState::Clicked: state = nodeClickedState.Get(); break;
    case NodeState::Played: state = nodePlayedState.Get(); break;
    default:
        throw std::out_of_range("nodeState: " + std::to_string(static_cast<std::int32_t>(nodeState)) +
                                " is no node state");
    }
    // With no component assigned, the stored value has changed but nothing is entered.
    if (state != nullptr) SwitchState(*state);
}

void NodeStateHandler::SwitchState(NodeBaseState& state) {
    // Set before Enter for the same reason: a nested SwitchState must have the last word on
    // currentState.
    currentState = &state;
    state.Enter(*this);
}

} // namespace ProgressionMap
