#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "map/NodeLook.h"

#include <cstdint>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace ProgressionMap {
class NodesHolder;
}

namespace ProgressionMap::FinalNode {

// The final node's looks. There is no instantly opened one: asking for it
// is refused.
enum class FinalNodeType : std::int32_t {
    Closed = 0,
    Unlocked = 1,
    InstantlyOpened = 2,
    Clicked = 3,
    Played = 4,
};

class FinalNode;

// The final node's model: its closed look and its own, and its punch.
// The model object's "base" and "inner" parts carry the two meshes.
class FinalNodeModel final : public Engine::Component {
public:
    Engine::Ref<FinalNode> finalNode;
    Engine::Ref<Engine::GameObject> openedModel;
    // The two meshes and their own materials.
    NodeLook look;

    // Finds the meshes, remembers their own materials, gives them the closed look.
    void SetNodeMaterial();
    // Own materials, the label shown, touchable.
    void InstantlyOpenModel();
    // The opening punch; at its end the own materials, the label growing
    // in, and the node touchable.
    void AnimationOpenModel();
    // The punch alone.
    void OnlyModelAnimation();
};

// The final node's floating number.
class FinalNodeWorldCanvas final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> canvasHolder;
    Engine::Ref<Engine::Text> levelText;

    void SetInstantlyText(int level);
    void SetLevelTextWithAnimation(int level, float delay);
};

// A marker of the final node's number; it carries nothing.
class FinalNodeID final : public Engine::Component {};

// The clicked final node answers with a punch.
class FinalNodeClickedState final : public Engine::Component {
public:
    Engine::Ref<FinalNode> finalNode;
    void ClickAction();
};

// The final node opens a second after the map has shown.
class FinalNodeUnlockedState final : public Engine::Component {
public:
    Engine::Ref<FinalNode> finalNode;
    void UnlockedAction();
};

// The final node shown open, with the last path segment full.
class FinalNodePlayedState final : public Engine::Component {
public:
    Engine::Ref<FinalNode> finalNode;
    void PlayedAction();
};

// The node at the end of the map, after the forty level nodes. Its look
// comes from the saved "FinalNodeReady" and "FinalNodeID" at every start:
// ready with number 40 opens it with an animation, a number of 40 or less
// keeps it closed, anything above (the default 41) shows it open.
//
// The game writes neither key. The map's end is no level to play, and a
// ready final node would stop the map's progress for good (plays are no
// longer folded in and every node shows open), so nothing sets it; the keys
// keep their defaults unless a save holds others, and the final node stands
// open with its 41 from the first visit on.
class FinalNode final : public Engine::Component {
public:
    Engine::Ref<FinalNodeClickedState> finalNodeClickedState;
    Engine::Ref<FinalNodeUnlockedState> finalNodeUnlockedState;
    Engine::Ref<FinalNodePlayedState> finalNodePlayedState;
    Engine::Ref<FinalNodeWorldCanvas> finalNodeWorldCanvas;
    Engine::Ref<FinalNodeID> finalNodeID;
    Engine::Ref<FinalNodeModel> finalNodeModel;
    Engine::Ref<Engine::GameObject> clickableCollider;
    // The closed materials and the last level node.
    Engine::Ref<NodesHolder> nodesHolder;

    // Clicks, raised a tenth of a second after an accepted touch.
    Engine::Event<> OnFinalNodeClicked;

    [[nodiscard]] FinalNodeType CurrentFinalNodeType() const noexcept { return currentFinalNodeType; }
    void SetCurrentFinalNodeType(FinalNodeType value) noexcept { currentFinalNodeType = value; }
    [[nodiscard]] bool CanClickable() const noexcept { return canClickable; }
    void SetCanClickable(bool value) noexcept { canClickable = value; }

    // The start: the closed look, then the type the save gives, acted on.
    void WakeUpLogic();
    // Acts on CurrentFinalNodeType; InstantlyOpened or any value outside
    // the types throws std::out_of_range naming "finalNodeType".
    void SetFinalNode();
    void SwitchState(FinalNodeType finalNodeType);
    // The touch flag and the collider together.
    void SetClickable(bool state);

    // The type the saved values give.
    [[nodiscard]] static FinalNodeType TypeFromSave();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FinalNodeType currentFinalNodeType = FinalNodeType::Closed;
    bool canClickable = false;
    Engine::Subscription clicked;
};

// Sits beside the final node's collider and turns a released touch into a
// click while the node accepts touches; the focused level node lets go of
// its focus at once.
class FinalNodeOnClicked final : public Engine::Component {
public:
    static constexpr float kClickDelay = 0.1f;

    Engine::Ref<FinalNode> finalNode;

    // A touch was released over the collider (MapTouchInput calls it).
    void OnTouchReleased();
};

} // namespace ProgressionMap::FinalNode
