/*
 * When the component starts, leaves active just the screens whose scene kind is the loaded one,
 * then, if the tunables allow it, adds a column of buttons that run the actions in debugActions.
 */
#include "framework/UIManager.h"

#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"
#include "framework/SceneScreen.h"
#include "shell/GlobalSettings.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Kiln::UI {

void UIManager::Start() {
    ShowScreenOfLoadedScene();
    if (UIManagerTunables::Of(GetWorld()).IsEnabledDebugUser) AddDebugControls();
}

void UIManager::ShowScreenOfLoadedScene() {
    using Main::Scripts::GlobalSettings::SceneType;
    const SceneType loaded = Main::Scripts::GlobalSettings::GlobalSettings::Current().LoadedSceneType;
    const int value = static_cast<int>(loaded);
    // Checked before any screen is touched, so a bad value throws with the screens as they were.
    if (value < static_cast<int>(SceneType::GameScene) || value > static_cast<int>(SceneType::RoomScene)) {
        throw std::out_of_range("LoadedSceneType " + std::to_string(value) + " is no scene type");
    }
    // The true includes inactive children, so a screen that is switched off can be switched on
    // here.
    for (SceneScreen* screen : GetGameObject().GetComponentsInChildren<SceneScreen>(true)) {
        screen->GetGameObject().SetActive(screen->ShownIn() == loaded);
    }
}

void UIManager::AddDebugControls() {
    const std::pair<const char*, const std::function<void()>*> controls[] = {
        {"Ads Toggle", &debugActions.adsToggle},
        {"Add 10 Star", &debugActions.addTenStars},
        {"Time Scale", &debugActions.timeScale},
    };
    float y = -520.0f;
    for (const auto& [caption, action] : controls) {
        Engine::RectTransform& element =
            Parts::Place(GetWorld(), caption, GetTransform(), Parts::TopLeft, {150.0f, y}, {260.0f, 90.0f});
        BouncyButton& button = Parts::Bouncy(GetWorld(), element, caption, 36.0f, Parts::Grey);
        // Holds a pointer to the debugActions member, not a copy of the function, so an action
        // assigned after Start still runs.
        debugClicks.push_back(button.OnClick.Subscribe([action = action] {
            if (*action) (*action)();
        }));
        y -= 110.0f;
    }
}

} // namespace Kiln::UI
