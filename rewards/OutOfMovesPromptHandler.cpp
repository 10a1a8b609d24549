#include "rewards/OutOfMovesPromptHandler.h"

#include "ads/AnalyticsManager.h"
#include "ads/LevelManager.h"
#include "engine/core/GameObject.h"
#include "shell/GameManager.h"

#include <optional>

namespace Main::Scripts::UserInterface {

void OutOfMovesPromptHandler::OpenPanel() { GetGameObject().SetActive(true); }

void OutOfMovesPromptHandler::OnEnable() {
    if (Engine::Button* button = retryBtn.Get()) {
        retryClicked = button->OnClick.Subscribe([this] { OnRetryClick(); });
    }
}

void OutOfMovesPromptHandler::OnDisable() { retryClicked.Reset(); }

void OutOfMovesPromptHandler::OnRetryClick() {
    if (alreadyClicked) return;
    alreadyClicked = true;
    if (Engine::Button* button = retryBtn.Get()) button->SetInteractable(false);
    Kiln::Analytics::AnalyticsManager::LogExtraMoveRejected();
    Kiln::SceneManagement::LevelManager::InitLevelFail(std::nullopt);
    // CurrentLevel has not advanced, so the same level starts again.
    if (auto* manager = Kiln::SceneManagement::GameManager::Instance()) manager->LoadGamePlayScene();
}

} // namespace Main::Scripts::UserInterface
