/*
 * Turns pointer events on the button's object into a tint and a click notification. Enabling
 * subscribes the handlers and disabling drops them; in between they keep the pressed flag that
 * ApplyTint reads. Each state change made here ends in ApplyTint, so the graphic follows the flags
 * without a per-frame update.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

void Button::SetInteractable(bool value) {
    interactable = value;
    // Forgetting the press means a button switched off and on again under a held pointer comes
    // back in its normal colour.
    if (!value) pressed = false;
    ApplyTint();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetTransform()); }

Graphic* Button::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic.Get()) return graphic;
    return GetGameObject().GetComponent<Graphic>();
}

void Button::SetTransitionColors(Color normal, Color pressedTint, Color disabled) {
    normalColor = normal;
    pressedColor = pressedTint;
    disabledColor = disabled;
    ApplyTint();
}

void Button::OnEnable() {
    PointerEvents& events = PointerEvents::On(GetGameObject());
    downSubscription = events.PointerDown.Subscribe([this](const PointerEventData&) {
        // A press that starts while the button is blocked never counts, even if it becomes
        // interactable before release.
        pressed = IsInteractable();
        ApplyTint();
    });
    upSubscription = events.PointerUp.Subscribe([this](const PointerEventData&) {
        pressed = false;
        ApplyTint();
    });
    clickSubscription = events.Click.Subscribe([this](const PointerEventData&) {
        // Asked again here because interactability can change between the press and the click.
        if (IsInteractable()) OnClick.Invoke();
    });
    ApplyTint();
}

void Button::OnDisable() {
    downSubscription.Reset();
    upSubscription.Reset();
    clickSubscription.Reset();
    pressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    // Disabled wins over pressed, since a canvas group can block the button while the pressed flag
    // is still set.
    if (!IsInteractable()) {
        graphic->SetTint(disabledColor);
    } else {
        graphic->SetTint(pressed ? pressedColor : normalColor);
    }
}

} // namespace Engine
