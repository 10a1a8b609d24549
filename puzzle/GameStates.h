#pragma once

#include "puzzle/LevelResult.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ParticleEffect.h"

namespace Main::Scripts::GamePlay {
class DecksController;
}
namespace Main::Scripts::UserInterface {
class StarPanelHandler;
}
namespace Kiln::UI::InGame {
class InGameUI;
}

namespace Main::Scripts::Managers {

// Carries a level from its win (or skip) to the next scene: reports the win
// once, advances the saved level, leaves the stars for the success panel,
// hands the level's result on (OnLevelResult) and finally, when asked,
// loads the map or the next level. It opens no panel itself: the panels
// listen to it.
class GameStates final : public Engine::Component {
public:
    // The preference key that holds a won level's stars until they are credited.
    static constexpr const char* kEarnedStarCountKey = "earned_star_count";
    // Seconds between the win and the result.
    static constexpr float kPanelDelay = 1.5f;
    // Seconds between the tap to start and the first level's tutorial.
    static constexpr float kTutorialDelay = 1.0f;

    // Played when the level is won.
    Engine::Ref<Engine::ParticleEffect> confetti;
    // Wired by the scene: the game screen (level label), the star panel
    // (the rating is the result) and the board (a fanned-out deck reports the win).
    Engine::Ref<Kiln::UI::InGame::InGameUI> screen;
    Engine::Ref<UserInterface::StarPanelHandler> starPanel;
    Engine::Ref<GamePlay::DecksController> decks;
    // The win has been reported; later reports in the scene do nothing.
    bool alreadySucceeded = false;

    // Raised at the win, once per scene, in the step that saves it and just
    // before the level's own progress (its pending stars, the level counter):
    // what a listener records about the win must bear being recorded again,
    // since a kill before the counter moves on has the level played again.
    Engine::Event<const LevelResult&> OnLevelCompleted;
    // Raised kPanelDelay seconds after the win, once per scene.
    Engine::Event<const LevelResult&> OnLevelResult;
    // Raised kTutorialDelay seconds after the tap to start on the first
    // level while its tutorial is pending: the tutorial shows the switch.
    Engine::Event<> OnTeachGamePlay;

    // Every deck reports the win at the end of its fan-out, and the skip
    // reports one too; only the first report in a scene counts.
    void SuccessGame(bool isSkip);
    // Leaves the game scene: for the room once CurrentLevel is past
    // GlobalSettings::Current().LevelCountBeforeRoom, otherwise straight to the next level.
    void LoadAdventureScene();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SucceedBonusLevel();
    void SucceedRegularLevel(int stars);
    Engine::Routine CloseLevel(LevelResult result);
    void OnTapToStart();
    Engine::Routine TeachAfterDelay();

    Engine::Subscription deckFannedOut;
    Engine::Subscription levelStarted;
};

} // namespace Main::Scripts::Managers
