#include "framework/UIManager.h"

#include "framework/SceneScreen.h"
#include "shell/GlobalSettings.h"

#include <stdexcept>
#include <string>

namespace Kiln::UI {

void UIManager::Start() { ShowScreenOfLoadedScene(); }

void UIManager::ShowScreenOfLoadedScene() {
    using Main::Scripts::GlobalSettings::SceneType;
    const SceneType loaded = Main::Scripts::GlobalSettings::GlobalSettings::LoadedSceneType;
    const int value = static_cast<int>(loaded);
    if (value < static_cast<int>(SceneType::GameScene) || value > static_cast<int>(SceneType::RoomScene)) {
        throw std::out_of_range("LoadedSceneType " + std::to_string(value) + " is no scene type");
    }
    for (SceneScreen* screen : GetGameObject().GetComponentsInChildren<SceneScreen>(true)) {
        screen->GetGameObject().SetActive(screen->ShownIn() == loaded);
    }
}

} // namespace Kiln::UI
