/*
 * Plays a burst by switching its child icons on, which starts their flights, and switching each
 * off again as it arrives. The icons are gathered once, and a delayed routine restores the
 * target's scale after the pulses.
 */
#include "economy/MoneyIconGroup.h"

#include "economy/MoneyIconAnimations.h"
#include "economy/Pulse.h"
#include "engine/core/GameObject.h"
#include "shell/BetterWaitForSeconds.h"

namespace Kiln::UI::Currency {

void MoneyIconGroup::OnEnable() {
    // Showing the group again must not add the same icons a second time.
    if (collected) return;
    collected = true;
    for (MoneyIconAnimations* icon : GetGameObject().GetComponentsInChildren<MoneyIconAnimations>(true)) {
        // Set before Init shows the icon, because the icon reads its target as it is enabled.
        icon->target = target;
        anims.emplace_back(icon);
    }
    arrivals.resize(anims.size());
}

void MoneyIconGroup::Init() {
    for (std::size_t i = 0; i < anims.size(); ++i) {
        MoneyIconAnimations* icon = anims[i].Get();
        if (icon == nullptr) continue;
        // Replacing the subscription replaces the arrival listener of the last burst.
        arrivals[i] = icon->onComplete.Subscribe([this, icon] { Arrived(*icon); });
        icon->GetGameObject().SetActive(true);
    }
    // A reset left from an earlier burst would otherwise fire during this one.
    reset.Stop();
    reset = StartRoutine(ResetTargetScale());
}

void MoneyIconGroup::Arrived(MoneyIconAnimations& icon) {
    if (Engine::GameObject* counter = target.Get()) Pulse(counter->GetTransform(), 0.9f);
    icon.GetGameObject().SetActive(false);
}

Engine::Routine MoneyIconGroup::ResetTargetScale() {
    co_await Utilities::BetterWaitForSeconds::Wait(2.5f);
    if (Engine::GameObject* counter = target.Get()) counter->GetTransform().SetLocalScale(Engine::Vector3::One());
}

} // namespace Kiln::UI::Currency
