#include "scenes/DebugControls.h"

#include "ads/RWManager.h"
#include "economy/GameEconomy.h"

namespace Huedeck {

Kiln::UI::UIManager::DebugActions GameDebugActions(Engine::World& world) {
    Kiln::UI::UIManager::DebugActions actions;
    actions.adsToggle = [] { RWManager::SetIsAdsEnable(!RWManager::IsAdsEnable()); };
    actions.addTenStars = [] { Kiln::Economy::GameEconomy::AdjustPlayerStar(10); };
    actions.timeScale = [&world] {
        const float scale = world.Time().timeScale;
        world.SetTimeScale(scale >= 4.0f ? 1.0f : scale * 2.0f);
    };
    return actions;
}

} // namespace Huedeck
