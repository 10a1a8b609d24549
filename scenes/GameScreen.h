#pragma once

#include "puzzle/PowerUpButtons.h"

#include "engine/core/World.h"

namespace Kiln::UI {
class ScreenLayout;
class SettingsPanel;
class UIManager;
} // namespace Kiln::UI
namespace Kiln::UI::Currency {
class CurrencyUI;
}
namespace Kiln::UI::InGame {
class InGameUI;
}
namespace Main::Scripts::FTUE {
class FtueHandlerUI;
}
namespace Main::Scripts::UserInterface {
class DailyRewardButton;
class OutOfMovesPromptHandler;
class SkipButton;
class StarPanelHandler;
class BonusSuccessPromptHandler;
class SuccessPanelHandler;
} // namespace Main::Scripts::UserInterface

namespace Huedeck::GameScreen {

// The game scene's interface as built, for the scene to wire.
struct Parts {
    Kiln::UI::UIManager* root = nullptr;
    // Places the interface for the screen's shape and says what it leaves for the table.
    Kiln::UI::ScreenLayout* layout = nullptr;
    Kiln::UI::SettingsPanel* settings = nullptr;
    Kiln::UI::InGame::InGameUI* screen = nullptr;
    Main::Scripts::UserInterface::StarPanelHandler* starPanel = nullptr;
    // The level's skip: the rewarded one of regular levels or the free one of bonus levels.
    Main::Scripts::UserInterface::SkipButton* skip = nullptr;
    Main::Scripts::UserInterface::PowerUpButtons powerUps;
    Main::Scripts::UserInterface::SuccessPanelHandler* successPanel = nullptr;
    Main::Scripts::UserInterface::BonusSuccessPromptHandler* bonusSuccessPanel = nullptr;
    Main::Scripts::UserInterface::OutOfMovesPromptHandler* outOfMovesPrompt = nullptr;
    Kiln::UI::Currency::CurrencyUI* currency = nullptr;
    // The daily reward between the power-ups and the skip; none on the
    // first level's tutorial, which has not shown money yet.
    Main::Scripts::UserInterface::DailyRewardButton* daily = nullptr;
    // The tutorial's fingers and texts, over everything else.
    Main::Scripts::FTUE::FtueHandlerUI* ftue = nullptr;
};

// Builds the game scene's interface: the interface root with the game
// screen, its level label and tap-to-start overlay, the star panel, the
// level's skip button (the free skip in a bonus level), the power-ups, the
// daily reward, the success panel, the out-of-moves prompt, the currency
// display, the gear key and its settings panel, all placed by the canvas's
// screen layout, and the tutorial's fingers and texts.
[[nodiscard]] Parts Build(Engine::World& world);

} // namespace Huedeck::GameScreen
