#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Material.h"

#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace ProgressionMap {

class NodesHolder;

// A level node's star marks, one per star a level can earn, and the best
// stars earned on it. Marks up to StarCount take the earned-star material;
// a StarCount out of range (a damaged save) shows as many marks as there are
// and never reaches past the list.
class NodeStarHandler final : public Engine::Component {
public:
    // The marks, in order.
    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers;
    // Where the earned-star material comes from.
    Engine::Ref<NodesHolder> nodesHolder;

    // The best stars earned on the node, set at map load.
    [[nodiscard]] int StarCount() const noexcept { return starCount; }
    void SetStarCount(int value) noexcept { starCount = value; }

    // Shows every mark, the earned ones in the earned-star material.
    void InstantlyOpenStar();
    // After a short wait, grows the marks one after another, the earned ones
    // in the earned-star material. Marks are not shown by it: they show
    // only if they are shown already.
    Engine::Routine WithAnimationOpenStar();

private:
    // How many marks show as earned.
    [[nodiscard]] std::size_t EarnedMarks() const;
    void ShowEarned(std::size_t index);

    int starCount = 0;
};

} // namespace ProgressionMap
