/*
 * Turns the first success report of a scene, from a fanned-out deck or from a skip, into a level
 * result. SuccessGame builds the result, saves the progress in one transaction and starts
 * CloseLevel, which hands the same result on after a delay. The subscriptions last from OnEnable
 * to OnDisable; the tutorial's start runs beside this and touches no result.
 */
#include "puzzle/GameStates.h"

#include "ads/LevelManager.h"
#include "engine/core/PreferenceStore.h"
#include "puzzle/DecksController.h"
#include "puzzle/FirstLevelTutorial.h"
#include "puzzle/InGameUI.h"
#include "puzzle/StarPanelHandler.h"
#include "shell/PlayerSettings.h"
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
    if (Kiln::UI::InGame::InGameUI* shown = screen.Get()) {
        levelStarted = shown->OnLevelStart.Subscribe([this] { OnTapToStart(); });
    }
}

void GameStates::OnDisable() {
    deckFannedOut.Reset();
    levelStarted.Reset();
}

void GameStates::OnTapToStart() {
    if (GamePlay::FirstLevelTutorialRuns()) StartRoutine(TeachAfterDelay());
}

Engine::Routine GameStates::TeachAfterDelay() {
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(kTutorialDelay);
    // Asked again, because the pending flag or the level can have changed during the wait.
    if (GamePlay::FirstLevelTutorialRuns()) OnTeachGamePlay.Invoke();
}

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
    // Set before any event is raised, so a report made by a listener falls out at the check above.
    alreadySucceeded = true;
    if (Engine::ParticleEffect* effect = confetti.Get(); effect != nullptr && !Kiln::Settings::PlayerSettings::MotionReduced()) {
        effect->Play();
    }
    GlobalSettings::Current().ResetInGame();
    const UserInterface::StarPanelHandler* panel = starPanel.Get();
    const int earnedStars = panel != nullptr ? panel->starCount : 0;
    // Read once up here, since SucceedBonusLevel clears the flag before the result is used for the
    // last time.
    const bool bonus = ItemPrefKeys::BonusLevelReady();
    // A bonus level keeps its stars through the free skip; a skipped regular level earns none.
    const LevelResult result{bonus, !bonus && isSkip, bonus || !isSkip ? earnedStars : 0, PlayerPrefKeys::CurrentLevel()};
    // What other areas record about the win (the map's node), the stars and
    // the level counter land together: a kill between them would award the
    // stars again when the level is replayed, or lose the node's record.
    Engine::PreferenceTransaction completion;
    OnLevelCompleted.Invoke(result);
    Engine::Preferences().SetInt(kEarnedStarCountKey, earnedStars);
    if (bonus) {
        SucceedBonusLevel();
    } else {
        SucceedRegularLevel(result.stars);
    }
    completion.Commit();
    // The wait starts after the commit, so the saved progress does not depend on the delay running
    // out.
    StartRoutine(CloseLevel(result));
}

void GameStates::SucceedBonusLevel() {
    ItemPrefKeys::SetBonusLevelPromptIndex(ItemPrefKeys::BonusLevelPromptIndex() + 1);
    ItemPrefKeys::SetBonusLevelReady(false);
    ItemPrefKeys::SetBonusLevelCounter(0);
    LevelManager::InitBonusLevelComplete();
}

// A skipped level comes through here too, with 0 stars, and still raises the counter that a bonus
// level sets back to 0.
void GameStates::SucceedRegularLevel(int stars) {
    ItemPrefKeys::SetBonusLevelCounter(ItemPrefKeys::BonusLevelCounter() + 1);
    LevelManager::InitLevelComplete(stars);
}

// The result is taken by value: the routine goes on after SuccessGame has returned and its local
// is gone.
Engine::Routine GameStates::CloseLevel(LevelResult result) {
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(kPanelDelay);
    OnLevelResult.Invoke(result);
}

void GameStates::LoadAdventureScene() {
    auto* manager = Kiln::SceneManagement::GameManager::Instance();
    if (manager == nullptr) return;
    // With a LevelCountBeforeRoom of 5, level 5 still goes to the game scene and level 6 is the
    // first to load the adventure scene.
    if (PlayerPrefKeys::CurrentLevel() > GlobalSettings::Current().LevelCountBeforeRoom) {
        manager->LoadAdventureScene(Main::Scripts::GlobalSettings::SceneType::AdventureScene);
    } else {
        manager->LoadGamePlayScene();
    }
}

} // namespace Main::Scripts::Managers
