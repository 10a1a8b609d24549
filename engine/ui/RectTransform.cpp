/*
 * Places an element by its anchors and pivot against the parent's rect and writes the result into
 * the transform's local x and y. The anchored position is not stored: it is the local position
 * minus appliedReference, the anchor point used at the last placement. Setters end in PlaceAt,
 * which moves the element and renews that reference, and Layout carries a change of rect down to
 * the children. Sizes are worked out on demand up the chain of parents, ending at a screen-space
 * canvas or where there is no parent rect.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
Vector2 Lerp(Vector2 from, Vector2 to, Vector2 t) {
    return {Mathf::LerpUnclamped(from.x, to.x, t.x), Mathf::LerpUnclamped(from.y, to.y, t.y)};
}

GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

// A screen-space root canvas sizes its own rect from the screen.
const Canvas* DrivingCanvas(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas == nullptr || canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    return Canvas::Of(object) == canvas ? canvas : nullptr;
}
} // namespace

template <class Change>
void RectTransform::Reshape(Change&& change) {
    // Read before the change: under a new parent, Adopt must take its reference from the old
    // anchors and pivot, or the kept offset would differ.
    const Vector2 kept = AnchoredPosition();
    change();
    PlaceAt(kept);
    LayoutChildren();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Reshape([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Reshape([&] { anchorMax = value; });
}

void RectTransform::SetAnchor(Vector2 point) {
    Reshape([&] { anchorMin = anchorMax = point; });
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    sizeDelta = Vector2::Zero();
    // Bypasses Reshape because the old offset is dropped here, not kept.
    PlaceAt(Vector2::Zero());
    LayoutChildren();
}

void RectTransform::SetPivot(Vector2 value) {
    Reshape([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Reshape([&] { sizeDelta = value; });
}

Vector2 RectTransform::Size() const {
    if (const Canvas* canvas = DrivingCanvas(GetGameObject())) return canvas->Size();
    const Vector2 parentSize = ParentLocalRect().Size();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a delta of 10 give 200 * 0.5 + 10 =
    // 110. SetSize solves the same sum for the delta.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vector2 value) {
    const Vector2 parentSize = ParentLocalRect().Size();
    SetSizeDelta({value.x - parentSize.x * (anchorMax.x - anchorMin.x),
                  value.y - parentSize.y * (anchorMax.y - anchorMin.y)});
}

Vector2 RectTransform::AnchoredPosition() {
    Adopt();
    const Vector3 local = GetTransform().LocalPosition();
    return {local.x - appliedReference.x, local.y - appliedReference.y};
}

void RectTransform::SetAnchoredPosition(Vector2 value) { PlaceAt(value); }

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    // The pivot is the local origin: a rect 100 wide with pivot 0.25 runs from -25 to 75.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::WorldCenter() const {
    const Vector2 center = LocalRect().Center();
    return GetTransform().TransformPoint({center.x, center.y, 0.0f});
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = Canvas::Of(GetGameObject());
    if (canvas == nullptr || canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) return {};
    const Rect local = LocalRect();
    const std::array<Vector2, 4> corners{local.Min(), Vector2{local.x + local.width, local.y}, local.Max(),
                                         Vector2{local.x, local.y + local.height}};
    constexpr float far = std::numeric_limits<float>::max();
    Vector2 low{far, far};
    Vector2 high{-far, -far};
    // Rotation can make any corner the extreme one, so all four are measured and the result is the
    // upright box around them.
    for (const Vector2& corner : corners) {
        const Vector2 screen = canvas->WorldToScreen(GetTransform().TransformPoint({corner.x, corner.y, 0.0f}));
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    return Rect::FromCorners(low, high);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Canvas* canvas = Canvas::Of(GetGameObject());
    if (canvas == nullptr || canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) return false;
    // A collapsed element (scaled to zero, as icons are before they grow)
    // covers nothing, although the inverse placement would map every point
    // onto its pivot.
    const Vector3 scale = GetTransform().LossyScale();
    if (std::fabs(scale.x) < Mathf::Epsilon || std::fabs(scale.y) < Mathf::Epsilon) return false;
    // Testing in local space hits a rotated element by its own shape, not by the larger box
    // ScreenRect gives.
    const Vector3 local = GetTransform().InverseTransformPoint(canvas->ScreenToWorld(screenPoint));
    return LocalRect().Contains({local.x, local.y});
}

void RectTransform::Layout() {
    // Reapplies the same offset to a fresh reference: if that moves from 50 to 100, a child at 40
    // keeps its offset of -10 and lands at 90.
    if (DrivingCanvas(GetGameObject()) == nullptr) PlaceAt(AnchoredPosition());
    LayoutChildren();
}

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

void RectTransform::Awake() { Adopt(); }

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = ParentObject(GetGameObject());
    return parent != nullptr ? Of(*parent) : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    // Without a parent rect, the size is the delta alone and the anchor reference is zero.
    return parent != nullptr ? parent->LocalRect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentLocalRect();
    const Vector2 fraction = Lerp(anchorMin, anchorMax, pivot);
    return {parent.x + parent.width * fraction.x, parent.y + parent.height * fraction.y};
}

void RectTransform::Adopt() {
    const Ref<GameObject> parent = ParentObject(GetGameObject());
    // Only a first call or a changed parent takes a new reference; the element then stays where it
    // is and its offset is measured anew.
    if (anchored && appliedParent == parent) return;
    appliedReference = AnchorReference();
    appliedParent = parent;
    anchored = true;
}

void RectTransform::PlaceAt(Vector2 anchoredPosition) {
    const Vector2 reference = AnchorReference();
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    transform.SetLocalPosition({reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z});
    appliedReference = reference;
    appliedParent = ParentObject(GetGameObject());
    anchored = true;
}

void RectTransform::LayoutChildren() {
    for (const Transform* child : GetTransform().Children()) {
        if (RectTransform* rect = Of(child->GetGameObject())) rect->Layout();
    }
}

} // namespace Engine
