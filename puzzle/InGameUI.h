#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/SceneScreen.h"

namespace Main::Scripts::UserInterface {
class SkipButton;
class StarPanelHandler;
} // namespace Main::Scripts::UserInterface

namespace Kiln::UI::InGame {

// The game screen: the level number, the tap that starts the level, and
// the puzzle's panels on it. The level-end panels sit above the puzzle and
// listen to the level flow, so the screen does not hold them.
//
// Its children by name: "FullscreenTapToStart", the area a press anywhere
// on starts the level from, and "LevelBar", whose text shows the level.
class InGameUI final : public SceneScreen {
public:
    // Raised once, when the player taps to start.
    Engine::Event<> OnLevelStart;

    // The level label and the panel that holds it.
    Engine::Ref<Engine::Text> levelTMP;
    Engine::Ref<Engine::GameObject> levelPanel;
    // The tap to start has happened.
    bool isStarted = false;

    [[nodiscard]] Main::Scripts::GlobalSettings::SceneType ShownIn() const override {
        return Main::Scripts::GlobalSettings::SceneType::GameScene;
    }

    // The skip button of regular levels (none in a bonus level).
    [[nodiscard]] Main::Scripts::UserInterface::SkipButton* SkipButton() const;
    void SetSkipButton(Main::Scripts::UserInterface::SkipButton* value);
    // The free skip button of bonus levels (none in a regular level).
    [[nodiscard]] Main::Scripts::UserInterface::SkipButton* FreeSkipButton() const;
    void SetFreeSkipButton(Main::Scripts::UserInterface::SkipButton* value);
    // The move and star panel.
    [[nodiscard]] Main::Scripts::UserInterface::StarPanelHandler* StarPanelHandler() const;
    void SetStarPanelHandler(Main::Scripts::UserInterface::StarPanelHandler* value);
    // The header shown instead of the star panel in bonus levels.
    [[nodiscard]] Engine::GameObject* BonusLevelHeader() const { return bonusLevelHeader.Get(); }
    void SetBonusLevelHeader(Engine::GameObject* value) { bonusLevelHeader = value; }

    // The tap to start, effective only the first time: raises OnLevelStart,
    // hides the tap area and reports the level start.
    void TapToStart();

protected:
    void Start() override;

private:
    Engine::Ref<Main::Scripts::UserInterface::SkipButton> skipButton;
    Engine::Ref<Main::Scripts::UserInterface::SkipButton> freeSkipButton;
    Engine::Ref<Main::Scripts::UserInterface::StarPanelHandler> starPanelHandler;
    Engine::Ref<Engine::GameObject> bonusLevelHeader;
    Engine::Subscription tapped;
};

} // namespace Kiln::UI::InGame
