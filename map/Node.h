#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ProgressionMap {

class AdventureLine;
class NodeModelHandler;
class NodeStarHandler;
class NodeStateHandler;
class NodeWorldCanvas;
class NodesHolder;

// One level node of the map: its place in the map's list and the parts
// that make it up. The level it stands for is ID() + 1.
class Node final : public Engine::Component {
public:
    Engine::Ref<NodeStateHandler> nodeStateHandler;
    Engine::Ref<NodeStarHandler> nodeStarHandler;
    Engine::Ref<NodeModelHandler> nodeModelHandler;
    Engine::Ref<NodeWorldCanvas> nodeWorldCanvas;
    // The path segment from this node to the next one, with its walking figure.
    Engine::Ref<AdventureLine> adventureLine;
    // The map's node list and its shared looks and focus.
    Engine::Ref<NodesHolder> nodesHolder;

    // The node's index in NodesHolder::nodes, given at every map load.
    [[nodiscard]] int ID() const noexcept { return id; }
    void SetID(int value) noexcept { id = value; }

    // The node `offset` places after this one in the map's list, or nullptr
    // when there is none (or no list).
    [[nodiscard]] Node* Neighbour(int offset) const;

private:
    int id = 0;
};

} // namespace ProgressionMap
