/*
 * Reaches the map's nodes by index through a checked lookup, so empty slots and bad indices are
 * skipped. The same index serves as a node's ID and is compared with the saved unlock progress, so
 * reordering the list changes both.
 */
#include "map/NodesHolder.h"

#include "map/FinalNode.h"
#include "map/Node.h"
#include "map/NodeStateHandler.h"
#include "map/NodeStates.h"

#include "shell/NodePrefKeys.h"

namespace ProgressionMap {

Node* NodesHolder::NodeAt(int index) const {
    if (index < 0 || index >= NodeCount()) return nullptr;
    return nodes[static_cast<std::size_t>(index)].Get();
}

void NodesHolder::SetNodeID() {
    for (int i = 0; i < NodeCount(); ++i) {
        if (Node* node = NodeAt(i)) node->SetID(i);
    }
}

void NodesHolder::SetClickableAllNodes(bool state) {
    // An exclusive bound: a value of 3 switches nodes 0, 1 and 2. A value beyond the list is
    // harmless, because NodeAt then yields nullptr.
    const int unlocked = NodePrefKeys::LastUnlockedNode();
    for (int i = 0; i < unlocked; ++i) {
        const Node* node = NodeAt(i);
        const NodeStateHandler* handler = node != nullptr ? node->nodeStateHandler.Get() : nullptr;
        NodeClosedState* closed = handler != nullptr ? handler->nodeClosedState.Get() : nullptr;
        if (closed != nullptr) closed->SetOnlyColliderClickable(state);
    }
    if (!NodePrefKeys::FinalNodeReady()) return;
    if (FinalNode::FinalNode* final = finalNode.Get()) final->SetCanClickable(state);
}

} // namespace ProgressionMap
