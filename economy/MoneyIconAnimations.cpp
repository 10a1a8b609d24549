/*
 * Showing the icon starts a spin and a flight that run for the same time, and hiding it ends both
 * and puts it back, so one icon can serve burst after burst.
 */
#include "economy/MoneyIconAnimations.h"

#include "economy/CurrencyUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tweens/Tweens.h"

namespace Kiln::UI::Currency {

float MoneyIconAnimations::Duration() const {
    const CurrencyUI* display = currency.Get();
    return display != nullptr ? display->moneyAnimationDuration : CurrencyUI::DefaultMoneyAnimationDuration;
}

void MoneyIconAnimations::OnEnable() {
    Engine::Transform& transform = GetTransform();
    startPos = transform.Position();
    const Engine::GameObject* destination = target.Get();
    // The start position is already recorded here, so an icon without a target stays put and
    // OnDisable still has a valid place to return it to.
    if (destination == nullptr) return;
    const float seconds = Duration();
    const auto turn = static_cast<float>(GetWorld().Random().Range(180, 720));
    const Engine::Vector3 euler = transform.LocalEulerAngles();
    Engine::Tweens::LocalRotate(transform, {euler.x, euler.y, euler.z + turn}, seconds, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::InExpo);
    // Only the move reports arrival; the spin lasts equally long and needs no callback.
    Engine::Tweens::Move(transform, destination->GetTransform().Position(), seconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([this] { onComplete.Invoke(); });
}

void MoneyIconAnimations::OnDisable() {
    // A flight cut short must not carry the icon off after it is back home.
    Engine::Tweens::Kill(Engine::TweenId(GetGameObject()));
    GetTransform().SetPosition(startPos);
}

} // namespace Kiln::UI::Currency
