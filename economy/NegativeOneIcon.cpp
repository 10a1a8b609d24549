/*
 * Each showing restarts a linear fade that Update carries on until the time is used up.
 */
#include "economy/NegativeOneIcon.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace Main::Scripts::UserInterface {

void NegativeOneIcon::OnEnable() {
    elapsed = 0.0f;
    SetAlpha(1.0f);
}

void NegativeOneIcon::Update() {
    if (elapsed >= FadeSeconds) return;
    elapsed += GetWorld().Time().deltaTime;
    // Halfway, at 0.35 s, alpha is 0.5; the last step writes exactly 0, since the division would
    // go negative.
    SetAlpha(elapsed >= FadeSeconds ? 0.0f : 1.0f - elapsed / FadeSeconds);
}

void NegativeOneIcon::SetAlpha(float alpha) const {
    for (const Engine::Ref<Engine::Graphic>& graphic : graphicsList) {
        if (Engine::Graphic* shown = graphic.Get()) shown->SetColor(shown->GetColor().WithAlpha(alpha));
    }
}

} // namespace Main::Scripts::UserInterface
