#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Material.h"

#include <vector>

namespace ProgressionMap::FinalNode {
class FinalNode;
}
namespace Main::Scripts::Managers {
class ParticleManager;
}

namespace ProgressionMap {

class Node;

// The map's level nodes in order, from the first level to the last (the
// order gives the IDs), with the looks they share and the focus.
class NodesHolder final : public Engine::Component {
public:
    std::vector<Engine::Ref<Node>> nodes;
    // The closed look of every node's model and the final node's.
    Engine::Material nodeClosedBaseMaterial;
    Engine::Material nodeClosedInnerMaterial;
    // An earned star mark.
    Engine::Material starUnlockedMaterial;
    // The focus: both name the node focused now (the next focus change
    // unfocuses previousFocusedNode).
    int previousFocusedNode = 0;
    int currentFocusedNode = 0;
    // While false, a room item that cannot be paid shows no out-of-stars hint.
    bool canOutOfStars = true;
    Engine::Ref<FinalNode::FinalNode> finalNode;
    // The effects; a newly opened node bursts with its nodeUnlockedParticle.
    Engine::Ref<Main::Scripts::Managers::ParticleManager> particleManager;

    // Gives every node its index as its ID.
    void SetNodeID();
    // Switches the touch colliders of the unlocked nodes, and the final
    // node's touch flag once it is ready, on or off: map input frozen or freed.
    void SetClickableAllNodes(bool state);

    // The node at an index, or nullptr outside the list.
    [[nodiscard]] Node* NodeAt(int index) const;
    [[nodiscard]] int NodeCount() const noexcept { return static_cast<int>(nodes.size()); }
};

} // namespace ProgressionMap
