#pragma once

#include "engine/core/Component.h"

namespace Engine {

class Transform;

// Settings shared by an element and everything under it: an alpha that
// multiplies into every graphic below, and switches for touches. Groups
// nest: alphas multiply down the hierarchy, and a switch that is off in any
// group above an element is off for it.
class CanvasGroup final : public Component {
public:
    [[nodiscard]] float Alpha() const noexcept { return alpha; }
    // Clamped to 0..1; NaN reads as 0.
    void SetAlpha(float value);
    // Off: touches still stop at the group's elements, but none of their
    // pointer handlers or buttons react.
    [[nodiscard]] bool Interactable() const noexcept { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Off: touches pass through the group's elements to what lies below.
    [[nodiscard]] bool BlocksRaycasts() const noexcept { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // The product of the alphas of the enabled groups on the element and above it.
    [[nodiscard]] static float EffectiveAlpha(const Transform& element);
    // Whether every enabled group on the element and above it is interactable.
    [[nodiscard]] static bool AllowsInteraction(const Transform& element);
    // Whether every enabled group on the element and above it blocks raycasts.
    [[nodiscard]] static bool AllowsRaycasts(const Transform& element);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Engine
