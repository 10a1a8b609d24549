#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

// The rectangle of an interface element inside its parent's rectangle.
//
// Anchor rule. anchorMin and anchorMax are fractions of the parent rect
// (equal for a fixed-size element pinned to one point; apart for an element
// that stretches with its parent). The element's size is
//   parentSize * (anchorMax - anchorMin) + sizeDelta,
// and its pivot sits at the anchor reference point
//   parentRectMin + parentSize * lerp(anchorMin, anchorMax, pivot)
// plus the anchored position. The pivot is the origin of the element's own
// Transform, so the Transform's local x and y are the reference point plus
// the anchored position, in the parent's units; the Transform stays the one
// truth about placement. When a parent rect changes (a canvas resize, a
// parent resized by code) a layout pass moves each child's Transform by the
// change of its reference point, keeping anchored positions, including
// offsets that tweens gave the Transform. An element reparented by code
// keeps where it was put and is anchored to its new parent from then on.
class RectTransform final : public Component {
public:
    [[nodiscard]] Vector2 AnchorMin() const noexcept { return anchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const noexcept { return anchorMax; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    // Pins the element to one point of its parent (both anchors there).
    void SetAnchor(Vector2 point);
    // Stretches the element over its parent's whole rect, edge to edge.
    void StretchToParent();
    [[nodiscard]] Vector2 Pivot() const noexcept { return pivot; }
    void SetPivot(Vector2 value);
    [[nodiscard]] Vector2 SizeDelta() const noexcept { return sizeDelta; }
    void SetSizeDelta(Vector2 value);

    // The element's size in its own units.
    [[nodiscard]] Vector2 Size() const;
    // Sets sizeDelta so that the size becomes the given one with the current anchors.
    void SetSize(Vector2 value);
    // The pivot's offset from the anchor reference point.
    [[nodiscard]] Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 value);

    // The rect in the element's own space (pivot at the origin).
    [[nodiscard]] Rect LocalRect() const;
    // The world position of the rect's centre (which differs from the
    // transform's position when the pivot is not centred).
    [[nodiscard]] Vector3 WorldCenter() const;
    // The bounding rect of the element on screen, in pixels, including the
    // turn and scale its transforms give it; empty outside a canvas.
    [[nodiscard]] Rect ScreenRect() const;
    // Whether a screen point falls inside the element's (turned, scaled) rect.
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Moves this element for its parent's current rect, then its children.
    void Layout();

    // The rect transform on the object, or nullptr.
    [[nodiscard]] static RectTransform* Of(const GameObject& object);

protected:
    void Awake() override;

private:
    [[nodiscard]] RectTransform* ParentRect() const;
    [[nodiscard]] Rect ParentLocalRect() const;
    [[nodiscard]] Vector2 AnchorReference() const;
    // Takes the transform's current place as anchored to the current
    // parent, when the element has no anchoring yet or changed parent.
    void Adopt();
    void PlaceAt(Vector2 anchored);
    // Applies a change of anchors, pivot or size, keeping the anchored position.
    template <class Change>
    void Reshape(Change&& change);
    void LayoutChildren();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    // The reference point last applied to the transform, and the parent it
    // was measured in.
    Vector2 appliedReference;
    Ref<GameObject> appliedParent;
    bool anchored = false;
};

} // namespace Engine
