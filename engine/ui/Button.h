#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Engine {

struct PointerEventData;

// A standard push button: clicks on its object (through its pointer events)
// raise OnClick while it is interactable, and its target graphic is tinted
// for the normal, pressed and disabled states.
class Button final : public Component {
public:
    // Raised for a click while the button and its canvas groups are interactable.
    Event<> OnClick;

    [[nodiscard]] bool Interactable() const noexcept { return interactable; }
    void SetInteractable(bool value);
    // Interactable itself and inside interactable canvas groups.
    [[nodiscard]] bool IsInteractable() const;

    // The graphic that shows the button's state; the object's own graphic
    // when none is set.
    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    void SetTransitionColors(Color normal, Color pressed, Color disabled);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Subscription downSubscription;
    Subscription upSubscription;
    Subscription clickSubscription;
    bool interactable = true;
    bool pressed = false;
};

} // namespace Engine
