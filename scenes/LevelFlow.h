#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Main::Scripts::Managers {
class GameStates;
struct LevelResult;
} // namespace Main::Scripts::Managers
namespace Main::Scripts::UserInterface {
class OutOfMovesPromptHandler;
class StarPanelHandler;
class SuccessPanelHandler;
class BonusSuccessPromptHandler;
} // namespace Main::Scripts::UserInterface

namespace Huedeck::Scenes {

// The game scene's flow, one way from the puzzle up: a won regular level is
// recorded on the map at once, the level's result opens the success panel
// (the bonus success panel after a bonus level), the panel's end leaves the
// scene, and running out of moves opens the out-of-moves prompt. The puzzle
// and the panels only raise events; this is where the scene connects them.
class LevelFlow final : public Engine::Component {
public:
    Engine::Ref<Main::Scripts::Managers::GameStates> states;
    Engine::Ref<Main::Scripts::UserInterface::StarPanelHandler> starPanel;
    Engine::Ref<Main::Scripts::UserInterface::SuccessPanelHandler> successPanel;
    Engine::Ref<Main::Scripts::UserInterface::BonusSuccessPromptHandler> bonusSuccessPanel;
    Engine::Ref<Main::Scripts::UserInterface::OutOfMovesPromptHandler> outOfMovesPrompt;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowResult(const Main::Scripts::Managers::LevelResult& result);

    Engine::Subscription levelCompleted;
    Engine::Subscription levelResult;
    Engine::Subscription panelFinished;
    Engine::Subscription bonusPanelFinished;
    Engine::Subscription outOfMoves;
};

} // namespace Huedeck::Scenes
