#include "map/AdventureUI.h"

#include "framework/UIManager.h"
#include "shell/GameManager.h"
#include "shell/HapticManager.h"

namespace Kiln::UI {

AdventureUI* UIManager::AdventureUI() { return Screen<UI::AdventureUI>("AdventureUI missing !"); }

void AdventureUI::Awake() {
    if (Engine::Button* button = playButton.Get()) {
        playClicked = button->OnClick.Subscribe([this] { OnClickPlayButton(); });
    }
}

void AdventureUI::OnClickPlayButton() {
    if (Engine::Button* button = playButton.Get()) button->SetInteractable(false);
    Haptic::HapticManager::Haptic(Haptic::HapticType::LightImpact);
    if (auto* manager = SceneManagement::GameManager::Instance()) manager->LoadGamePlayScene();
}

} // namespace Kiln::UI
