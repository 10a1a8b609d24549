#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Kiln::UI {
class AdventureUI;
class UIManager;
} // namespace Kiln::UI

namespace ProgressionMap {

class NodeStateHandler;

// Sits beside a node's touch collider and turns a touch released over it
// into a click of the node, a tenth of a second later. Touches are dropped
// while the play button is animating or a prompt is open.
class NodeOnClicked final : public Engine::Component {
public:
    // Seconds between the touch and the click.
    static constexpr float kClickDelay = 0.1f;

    Engine::Ref<NodeStateHandler> nodeStateHandler;
    // The screen whose play button animation holds touches back, and the
    // interface root whose open prompts do.
    Engine::Ref<Kiln::UI::AdventureUI> adventureUI;
    Engine::Ref<Kiln::UI::UIManager> uiManager;

    // A touch was released over the collider (MapTouchInput calls it).
    void OnTouchReleased();

private:
    [[nodiscard]] bool TouchesHeldBack() const;
};

} // namespace ProgressionMap
