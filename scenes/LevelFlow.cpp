/*
 * Listens to the level and its panels while the component is enabled and turns each event into the
 * next call. OnEnable fills the five subscriptions, passing over a reference that is not set, and
 * OnDisable empties them. A result goes through ShowResult, which picks the panel by the bonus
 * flag; that panel's finish then calls LoadAdventureScene.
 */
#include "scenes/LevelFlow.h"

#include "engine/core/Log.h"
#include "map/NodeSaveManager.h"
#include "puzzle/GameStates.h"
#include "puzzle/StarPanelHandler.h"
#include "rewards/BonusSuccessPromptHandler.h"
#include "rewards/OutOfMovesPromptHandler.h"
#include "rewards/SuccessPanelHandler.h"

namespace Huedeck::Scenes {

using Main::Scripts::Managers::LevelResult;

void LevelFlow::OnEnable() {
    if (auto* flow = states.Get()) {
        // Before the level's own progress is saved: the map keeps a node's
        // best, so the replay that follows a kill between the two loses nothing.
        levelCompleted = flow->OnLevelCompleted.Subscribe([](const LevelResult& result) {
            // Bonus levels have no record on the map, so their results are passed over here.
            if (!result.bonus) ProgressionMap::NodeSaveManager::RecordPlayedLevel(result.level, result.stars);
        });
    }
    if (auto* flow = states.Get()) levelResult = flow->OnLevelResult.Subscribe([this](const LevelResult& result) { ShowResult(result); });
    if (auto* panel = successPanel.Get()) {
        panelFinished = panel->OnFinished.Subscribe([this] {
            if (auto* flow = states.Get()) flow->LoadAdventureScene();
        });
    }
    if (auto* panel = bonusSuccessPanel.Get()) {
        bonusPanelFinished = panel->OnFinished.Subscribe([this] {
            if (auto* flow = states.Get()) flow->LoadAdventureScene();
        });
    }
    if (auto* panel = starPanel.Get()) {
        outOfMoves = panel->OnOutOfMoves.Subscribe([this] {
            if (auto* prompt = outOfMovesPrompt.Get()) prompt->OpenPanel();
        });
    }
}

// Four of the handlers capture this, so their subscriptions must not outlive the enabled time;
// enabling again subscribes afresh.
void LevelFlow::OnDisable() {
    levelCompleted.Reset();
    levelResult.Reset();
    panelFinished.Reset();
    bonusPanelFinished.Reset();
    outOfMoves.Reset();
}

void LevelFlow::ShowResult(const LevelResult& result) {
    if (result.bonus) {
        if (auto* panel = bonusSuccessPanel.Get()) {
            panel->OpenPanel();
            return;
        }
        // Without its panel a bonus level still goes back to the room.
        Engine::Log::Info("BonusSuccessPanelHandler missing!");
        if (auto* flow = states.Get()) flow->LoadAdventureScene();
        return;
    }
    // Unlike a bonus level, a regular one without its panel does not leave the scene from here.
    auto* panel = successPanel.Get();
    if (panel == nullptr) return;
    panel->OpenPanel();
    panel->OpenStars(result.stars);
}

} // namespace Huedeck::Scenes
