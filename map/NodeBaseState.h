#pragma once

#include "engine/core/Component.h"

namespace ProgressionMap {

class NodeStateHandler;

// One look of a level node, entered by its handler.
class INodeState {
public:
    virtual void Enter(NodeStateHandler& nodeStateHandler) = 0;
    virtual void Exit(NodeStateHandler& nodeStateHandler) = 0;

protected:
    ~INodeState() = default;
};

// The base of the five node states: entering and leaving do nothing until a
// state says otherwise. The handler never calls Exit; a state's look stays
// until another state's Enter replaces it.
class NodeBaseState : public Engine::Component, public INodeState {
public:
    void Enter(NodeStateHandler& /*nodeStateHandler*/) override {}
    void Exit(NodeStateHandler& /*nodeStateHandler*/) override {}
};

} // namespace ProgressionMap
