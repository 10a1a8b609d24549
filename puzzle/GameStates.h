#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ParticleEffect.h"
#include "shell/Singleton.h"

namespace Main::Scripts::Managers {

// Carries a level from its win (or skip) to the next scene: reports the win
// once, advances the saved level, leaves the stars for the success panel,
// and finally loads the map or the next level.
class GameStates final : public Kiln::Utilities::Singleton<GameStates> {
public:
    // The preference key that holds a won level's stars until they are credited.
    static constexpr const char* kEarnedStarCountKey = "earned_star_count";
    // Seconds between the win and the success panel.
    static constexpr float kPanelDelay = 1.5f;

    // Played when the level is won.
    Engine::Ref<Engine::ParticleEffect> confetti;
    // The win has been reported; later reports in the scene do nothing.
    bool alreadySucceeded = false;

    // Every deck reports the win at the end of its fan-out, and the skip
    // reports one too; only the first report in a scene counts.
    void SuccessGame(bool isSkip);
    // Leaves the game scene: for the room once CurrentLevel is past
    // GlobalSettings::LevelCountBeforeRoom, otherwise straight to the next level.
    void LoadAdventureScene();

protected:
    void Start() override;

private:
    void SucceedBonusLevel(int earnedStars);
    void SucceedRegularLevel(bool isSkip, int earnedStars);
    Engine::Routine CloseLevel(bool bonus, int stars);
};

} // namespace Main::Scripts::Managers
