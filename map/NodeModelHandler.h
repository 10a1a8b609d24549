#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "map/NodeLook.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace ProgressionMap {

class Node;

// A level node's model: its closed and own looks, its opening and its focus.
//
// The model object's first child is the part that scales on focus; that
// part's "base" and "inner" parts carry the two meshes whose materials
// change between the closed look and the node's own.
class NodeModelHandler final : public Engine::Component {
public:
    // The size of the focus part on an unfocused, a focused and a popping node.
    static constexpr float kUnfocusedScale = 1.5f;
    static constexpr float kFocusedScale = 2.0f;
    // The unlock burst: how far above the node, and for how many seconds.
    static constexpr float kEffectHeight = 1.0f;
    static constexpr float kEffectLifetime = 2.0f;

    Engine::Ref<Node> node;
    Engine::Ref<Engine::GameObject> openedModel;
    // The two meshes and their own materials.
    NodeLook look;

    // Finds the two meshes, remembers their own materials and gives them
    // the map's closed materials.
    void SetNodeMaterial();
    // The opened look at once: own materials, full size, and the segment
    // leading here filled.
    void InstantlyOpenModel();
    // Waits the node's fill time, pops the model open, then gives it its
    // own materials and the unlock burst.
    Engine::Routine WithAnimationOpenModel();
    // Makes this the focused node: the focus part grows and the label rises.
    void FocusedAnimation();
    // The focus part shrinks back and the label sinks.
    void UnfocusedAnimation();

    // The part that scales on focus; nullptr when the model has none.
    [[nodiscard]] Engine::Transform* FocusPart() const;

private:
    void ScaleFocusPart(float to, float duration, bool easeOut);
    void SpawnUnlockEffect() const;
};

} // namespace ProgressionMap
