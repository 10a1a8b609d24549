#include "puzzle/GameStates.h"

#include "ads/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/UIManager.h"
#include "puzzle/InGameUI.h"
#include "puzzle/SkipButton.h"
#include "puzzle/StarPanelHandler.h"
#include "rewards/SuccessPanelHandler.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GameManager.h"
#include "shell/GlobalSettings.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

#include <string>

namespace Main::Scripts::Managers {

namespace {

using GlobalSettings::GlobalSettings;
using Kiln::SceneManagement::LevelManager;
using ProgressionMap::ItemPrefKeys;

Kiln::UI::InGame::InGameUI* GameScreen() {
    Kiln::UI::UIManager* ui = Kiln::UI::UIManager::Instance();
    return ui != nullptr ? ui->InGameUI() : nullptr;
}

} // namespace

void GameStates::Start() {
    Kiln::UI::InGame::InGameUI* screen = GameScreen();
    if (screen == nullptr) return;
    if (ItemPrefKeys::BonusLevelReady()) {
        if (Engine::GameObject* panel = screen->levelPanel.Get()) panel->SetActive(false);
        return;
    }
    if (Engine::Text* label = screen->levelTMP.Get()) label->SetText("LEVEL " + std::to_string(PlayerPrefKeys::CurrentLevel()));
}

void GameStates::SuccessGame(bool isSkip) {
    if (alreadySucceeded) return;
    alreadySucceeded = true;
    if (Engine::ParticleEffect* effect = confetti.Get()) effect->Play();
    GlobalSettings::ResetInGame();
    const Kiln::UI::InGame::InGameUI* screen = GameScreen();
    const UserInterface::StarPanelHandler* panel = screen != nullptr ? screen->StarPanelHandler() : nullptr;
    const int earnedStars = panel != nullptr ? panel->starCount : 0;
    Engine::Preferences().SetInt(kEarnedStarCountKey, earnedStars);
    if (ItemPrefKeys::BonusLevelReady()) {
        SucceedBonusLevel(earnedStars);
    } else {
        SucceedRegularLevel(isSkip, earnedStars);
    }
}

void GameStates::SucceedBonusLevel(int earnedStars) {
    ItemPrefKeys::SetBonusLevelPromptIndex(ItemPrefKeys::BonusLevelPromptIndex() + 1);
    ItemPrefKeys::SetBonusLevelReady(false);
    ItemPrefKeys::SetBonusLevelCounter(0);
    LevelManager::InitBonusLevelComplete();
    if (const Kiln::UI::InGame::InGameUI* screen = GameScreen()) {
        if (UserInterface::SkipButton* freeSkip = screen->FreeSkipButton()) freeSkip->SetButton(false);
    }
    StartRoutine(CloseLevel(true, earnedStars));
}

void GameStates::SucceedRegularLevel(bool isSkip, int earnedStars) {
    ItemPrefKeys::SetBonusLevelCounter(ItemPrefKeys::BonusLevelCounter() + 1);
    const int stars = isSkip ? 0 : earnedStars;
    LevelManager::InitLevelComplete(stars);
    StartRoutine(CloseLevel(false, stars));
}

Engine::Routine GameStates::CloseLevel(bool bonus, int stars) {
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(kPanelDelay);
    if (bonus) {
        // The bonus success panel comes with the room's bonus levels; until
        // then the level leaves at once so that play goes on.
        Engine::Log::Info("BonusSuccessPanelHandler missing!");
        LoadAdventureScene();
        co_return;
    }
    const Kiln::UI::InGame::InGameUI* screen = GameScreen();
    UserInterface::SuccessPanelHandler* panel = screen != nullptr ? screen->SuccessPanelHandler() : nullptr;
    if (panel == nullptr) co_return;
    panel->OpenPanel();
    panel->OpenStars(stars);
}

void GameStates::LoadAdventureScene() {
    auto* manager = Kiln::SceneManagement::GameManager::Instance();
    if (manager == nullptr) return;
    if (PlayerPrefKeys::CurrentLevel() > GlobalSettings::LevelCountBeforeRoom) {
        manager->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
    } else {
        manager->LoadGamePlayScene();
    }
}

} // namespace Main::Scripts::Managers
