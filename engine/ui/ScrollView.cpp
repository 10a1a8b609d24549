#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Below this glide speed (units per second) the content stops.
constexpr float RestingSpeed = 1.0f;
// How quickly the glide speed follows the finger's speed while dragging.
constexpr float VelocitySmoothing = 10.0f;
// A glide step cut short by more than this share of itself hit an end.
constexpr float ClampedShare = 1e-3f;
} // namespace

ScrollView::Extent ScrollView::Measure() const {
    const RectTransform* viewport = RectTransform::Of(GetGameObject());
    const RectTransform* contentRect = content.Get();
    if (viewport == nullptr || contentRect == nullptr) return {};
    const Rect view = viewport->LocalRect();
    const Rect inner = contentRect->LocalRect();
    const Transform& placement = contentRect->GetTransform();
    const float scale = placement.LocalScale().y;
    const float bottom = placement.LocalPosition().y + inner.y * scale;
    return {std::max(0.0f, inner.height * scale - view.height), bottom - view.y};
}

float ScrollView::VerticalNormalizedPosition() const {
    const Extent extent = Measure();
    if (extent.range <= 0.0f) return 0.0f;
    return Mathf::Clamp01(-extent.bottomOffset / extent.range);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    velocity = 0.0f;
    const Extent extent = Measure();
    if (extent.range <= 0.0f) return;
    const float target = -(std::isnan(value) ? 0.0f : Mathf::Clamp01(value)) * extent.range;
    MoveContent(target - extent.bottomOffset);
}

void ScrollView::SetDecelerationRate(float value) { decelerationRate = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

float ScrollView::MoveContent(float deltaUp) {
    RectTransform* contentRect = content.Get();
    const Extent extent = Measure();
    if (contentRect == nullptr || extent.range <= 0.0f) return 0.0f;
    // The content's bottom may go from the viewport's bottom (0) down to range below it.
    const float next = std::clamp(extent.bottomOffset + deltaUp, -extent.range, 0.0f);
    const float moved = next - extent.bottomOffset;
    if (moved == 0.0f) return 0.0f;
    Transform& placement = contentRect->GetTransform();
    Vector3 local = placement.LocalPosition();
    local.y += moved;
    placement.SetLocalPosition(local);
    ValueChanged.Invoke(VerticalNormalizedPosition());
    return moved;
}

float ScrollView::ScreenDeltaToViewport(const PointerEventData& data) const {
    const Canvas* canvas = Canvas::Of(GetGameObject());
    if (canvas == nullptr) return 0.0f;
    const Transform& viewport = GetTransform();
    const Vector3 from = viewport.InverseTransformPoint(canvas->ScreenToWorld(data.position - data.delta));
    const Vector3 to = viewport.InverseTransformPoint(canvas->ScreenToWorld(data.position));
    return to.y - from.y;
}

void ScrollView::OnBeginDrag(const PointerEventData& /*data*/) {
    dragging = true;
    velocity = 0.0f;
    dragMovedThisFrame = 0.0f;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging) return;
    dragMovedThisFrame += MoveContent(ScreenDeltaToViewport(data));
}

void ScrollView::OnEndDrag(const PointerEventData& /*data*/) { dragging = false; }

void ScrollView::OnEnable() {
    PointerEvents& events = PointerEvents::On(GetGameObject());
    beginDragSubscription = events.BeginDrag.Subscribe([this](const PointerEventData& data) { OnBeginDrag(data); });
    dragSubscription = events.Drag.Subscribe([this](const PointerEventData& data) { OnDrag(data); });
    endDragSubscription = events.EndDrag.Subscribe([this](const PointerEventData& data) { OnEndDrag(data); });
}

void ScrollView::OnDisable() {
    beginDragSubscription.Reset();
    dragSubscription.Reset();
    endDragSubscription.Reset();
    dragging = false;
    velocity = 0.0f;
}

void ScrollView::Update() {
    // Scrolling feels the same while the game is slowed or paused.
    const float step = GetWorld().Time().unscaledDeltaTime;
    if (step <= 0.0f) return;
    if (dragging) {
        const float fingerSpeed = dragMovedThisFrame / step;
        velocity = Mathf::LerpUnclamped(velocity, fingerSpeed, std::min(1.0f, step * VelocitySmoothing));
        dragMovedThisFrame = 0.0f;
        return;
    }
    if (!inertia || velocity == 0.0f) return;
    velocity *= std::pow(decelerationRate, step);
    if (std::fabs(velocity) < RestingSpeed) {
        velocity = 0.0f;
        return;
    }
    const float wanted = velocity * step;
    const float moved = MoveContent(wanted);
    // Reaching an end stops the glide instead of pressing against it. The
    // move is a difference of content positions hundreds of units large, so
    // its rounding is judged against the step, not against a fixed epsilon.
    if (std::fabs(moved - wanted) > std::fabs(wanted) * ClampedShare) velocity = 0.0f;
}

} // namespace Engine
