#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace ProgressionMap {

class Node;

// A level node's floating label with its level number. The label's holder
// stands above the node in world units: it rises on focus and sinks again.
class NodeWorldCanvas final : public Engine::Component {
public:
    // The label's height above the node, unfocused and focused.
    static constexpr float kLoweredHeight = 1.6f;
    static constexpr float kRaisedHeight = 2.1f;

    Engine::Ref<Node> node;
    Engine::Ref<Engine::Text> levelText;
    // What moves up and down: the label's place above the node.
    Engine::Ref<Engine::GameObject> labelHolder;

    // The text becomes the node's level number.
    void SetLevelText();
    // The level number, growing from nothing after `delay`.
    void SetLevelTextWithAnimation(float duration, float delay);
    void MoveOnScaleUp(float duration);
    void MoveOnScaleDown(float duration);
};

} // namespace ProgressionMap
