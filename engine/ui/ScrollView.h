#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

struct PointerEventData;

// A vertical scroll area: the object's rect is the viewport, and a child
// content rect taller than it slides up and down under drags, keeps gliding
// after a release (inertia, slowing down) and stops at both ends.
//
// The normalized position is 0 with the content's bottom at the viewport's
// bottom and 1 with its top at the viewport's top; it always stays in 0..1.
// Content no taller than the viewport does not scroll and reads 0.
class ScrollView final : public Component {
public:
    // Raised with the new normalized position whenever the content moved.
    Event<float> ValueChanged;

    [[nodiscard]] RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = value; }

    [[nodiscard]] float VerticalNormalizedPosition() const;
    // Clamped to 0..1; stops any glide.
    void SetVerticalNormalizedPosition(float value);

    // Whether a release keeps the content gliding.
    [[nodiscard]] bool Inertia() const noexcept { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    // The fraction of the glide speed left after one second (0..1).
    [[nodiscard]] float DecelerationRate() const noexcept { return decelerationRate; }
    void SetDecelerationRate(float value);
    // Glide speed in viewport units per second (positive moves the content up).
    [[nodiscard]] float Velocity() const noexcept { return velocity; }
    [[nodiscard]] bool IsDragging() const noexcept { return dragging; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Extent {
        float range = 0.0f;        // how far the content can travel
        float bottomOffset = 0.0f;  // content bottom minus viewport bottom
    };
    [[nodiscard]] Extent Measure() const;
    // Moves the content up by the given viewport units, clamped; returns the move made.
    float MoveContent(float deltaUp);
    void OnBeginDrag(const PointerEventData& data);
    void OnDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData& data);
    [[nodiscard]] float ScreenDeltaToViewport(const PointerEventData& data) const;

    Ref<RectTransform> content;
    Subscription beginDragSubscription;
    Subscription dragSubscription;
    Subscription endDragSubscription;
    float velocity = 0.0f;
    float decelerationRate = 0.135f;
    float dragMovedThisFrame = 0.0f;
    bool inertia = true;
    bool dragging = false;
};

} // namespace Engine
