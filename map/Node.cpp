/*
 * Finds a node's neighbour through the shared holder. The index goes on unchecked: node 0 with
 * offset -1 asks NodeAt for -1.
 */
#include "map/Node.h"

#include "map/NodesHolder.h"

namespace ProgressionMap {

Node* Node::Neighbour(int offset) const {
    const NodesHolder* holder = nodesHolder.Get();
    return holder != nullptr ? holder->NodeAt(id + offset) : nullptr;
}

} // namespace ProgressionMap
