#include "puzzle/GameStates.h"

#include "ads/LevelManager.h"
#include "engine/core/PreferenceStore.h"
#include "puzzle/DecksController.h"
#include "puzzle/InGameUI.h"
#include "puzzle/StarPanelHandler.h"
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

} // namespace

void GameStates::OnEnable() {
    if (GamePlay::DecksController* board = decks.Get()) {
        deckFannedOut = board->OnDeckFannedOut.Subscribe([this] { SuccessGame(false); });
    }
}

void GameStates::OnDisable() { deckFannedOut.Reset(); }

void GameStates::Start() {
    Kiln::UI::InGame::InGameUI* shown = screen.Get();
    if (shown == nullptr) return;
    if (ItemPrefKeys::BonusLevelReady()) {
        if (Engine::GameObject* panel = shown->levelPanel.Get()) panel->SetActive(false);
        return;
    }
    if (Engine::Text* label = shown->levelTMP.Get()) label->SetText("LEVEL " + std::to_string(PlayerPrefKeys::CurrentLevel()));
}

void GameStates::SuccessGame(bool isSkip) {
    if (alreadySucceeded) return;
    alreadySucceeded = true;
    if (Engine::ParticleEffect* effect = confetti.Get()) effect->Play();
    GlobalSettings::Current().ResetInGame();
    const UserInterface::StarPanelHandler* panel = starPanel.Get();
    const int earnedStars = panel != nullptr ? panel->starCount : 0;
    Engine::Preferences().SetInt(kEarnedStarCountKey, earnedStars);
    const LevelResult result = ItemPrefKeys::BonusLevelReady() ? SucceedBonusLevel(earnedStars)
                                                              : SucceedRegularLevel(isSkip, earnedStars);
    OnLevelCompleted.Invoke(result);
    StartRoutine(CloseLevel(result));
}

LevelResult GameStates::SucceedBonusLevel(int earnedStars) {
    const int level = PlayerPrefKeys::CurrentLevel();
    ItemPrefKeys::SetBonusLevelPromptIndex(ItemPrefKeys::BonusLevelPromptIndex() + 1);
    ItemPrefKeys::SetBonusLevelReady(false);
    ItemPrefKeys::SetBonusLevelCounter(0);
    LevelManager::InitBonusLevelComplete();
    return {true, false, earnedStars, level};
}

LevelResult GameStates::SucceedRegularLevel(bool isSkip, int earnedStars) {
    const int level = PlayerPrefKeys::CurrentLevel();
    ItemPrefKeys::SetBonusLevelCounter(ItemPrefKeys::BonusLevelCounter() + 1);
    const int stars = isSkip ? 0 : earnedStars;
    LevelManager::InitLevelComplete(stars);
    return {false, isSkip, stars, level};
}

Engine::Routine GameStates::CloseLevel(LevelResult result) {
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(kPanelDelay);
    OnLevelResult.Invoke(result);
}

void GameStates::LoadAdventureScene() {
    auto* manager = Kiln::SceneManagement::GameManager::Instance();
    if (manager == nullptr) return;
    if (PlayerPrefKeys::CurrentLevel() > GlobalSettings::Current().LevelCountBeforeRoom) {
        manager->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
    } else {
        manager->LoadGamePlayScene();
    }
}

} // namespace Main::Scripts::Managers
