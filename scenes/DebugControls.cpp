/*
 * Builds the debug actions as closures run later, so the world, captured by reference, must
 * outlive them. The star counter is held by a Ref and looked up at each use.
 */
#include "scenes/DebugControls.h"

#include "ads/RWManager.h"
#include "economy/CurrencyUI.h"
#include "economy/GameEconomy.h"

namespace Huedeck {

Kiln::UI::UIManager::DebugActions GameDebugActions(Engine::World& world, Kiln::UI::Currency::CurrencyUI* display) {
    Kiln::UI::UIManager::DebugActions actions;
    actions.adsToggle = [] { RWManager::SetIsDebugAdsEnable(!RWManager::IsDebugAdsEnable()); };
    actions.addTenStars = [counter = Engine::Ref<Kiln::UI::Currency::CurrencyUI>(display)] {
        if (Kiln::UI::Currency::CurrencyUI* shown = counter.Get()) {
            shown->AddStar(10, Engine::Vector3::Zero(), false, false, true);
            return;
        }
        // Without a counter to fly to, the stars go straight into the balance.
        Kiln::Economy::GameEconomy::AdjustPlayerStar(10);
    };
    actions.timeScale = [&world] {
        const float scale = world.Time().timeScale;
        world.SetTimeScale(scale >= 4.0f ? 1.0f : scale * 2.0f);
    };
    return actions;
}

} // namespace Huedeck
