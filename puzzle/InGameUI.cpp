/*
 * Prepares the game screen and turns the first press on it into the start of the level. Start
 * writes the level label and subscribes to the full-screen tap area; a press there runs
 * TapToStart, which tells the listeners first and then reports the start to LevelManager. The
 * bonus-level flag picks the branch both times: in Start it hides the level bar, in TapToStart it
 * selects the bonus start. The panel accessors only pass on references held here, and a getter can
 * return null.
 */
#include "puzzle/InGameUI.h"

#include "ads/LevelManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "framework/UIManager.h"
#include "puzzle/SkipButton.h"
#include "puzzle/StarPanelHandler.h"
#include "shell/GlobalSettings.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

#include <string>

namespace Kiln::UI {

InGame::InGameUI* UIManager::InGameUI() { return Screen<InGame::InGameUI>("InGameUI missing !"); }

} // namespace Kiln::UI

namespace Kiln::UI::InGame {

namespace Screens = Main::Scripts::UserInterface;
using Main::Scripts::GlobalSettings::GlobalSettings;

Screens::SkipButton* InGameUI::SkipButton() const { return skipButton.Get(); }
void InGameUI::SetSkipButton(Screens::SkipButton* value) { skipButton = value; }
Screens::SkipButton* InGameUI::FreeSkipButton() const { return freeSkipButton.Get(); }
void InGameUI::SetFreeSkipButton(Screens::SkipButton* value) { freeSkipButton = value; }
Screens::StarPanelHandler* InGameUI::StarPanelHandler() const { return starPanelHandler.Get(); }
void InGameUI::SetStarPanelHandler(Screens::StarPanelHandler* value) { starPanelHandler = value; }

void InGameUI::Start() {
    if (Engine::Transform* bar = GetTransform().Find("LevelBar")) {
        // A bonus level does not count among the levels, so it shows no number.
        if (ProgressionMap::ItemPrefKeys::BonusLevelReady()) bar->GetGameObject().SetActive(false);
        if (auto* label = bar->GetGameObject().GetComponentInChildren<Engine::Text>(true)) {
            label->SetText("LEVEL " + std::to_string(Main::Scripts::PlayerPrefKeys::CurrentLevel()));
        }
    }
    Engine::Transform* area = GetTransform().Find("FullscreenTapToStart");
    // Without the tap area nothing is subscribed, so the level then starts only if other code
    // calls TapToStart.
    if (area == nullptr) return;
    tapped = Engine::PointerEvents::On(area->GetGameObject()).PointerDown.Subscribe(
        [this](const Engine::PointerEventData&) { TapToStart(); });
    area->GetGameObject().SetActive(true);
}

void InGameUI::TapToStart() {
    if (isStarted) return;
    // The flag is set before the event is raised, so a handler that leads back here returns at
    // once and the start is reported once.
    isStarted = true;
    OnLevelStart.Invoke();
    if (Engine::Transform* area = GetTransform().Find("FullscreenTapToStart")) area->GetGameObject().SetActive(false);
    if (ProgressionMap::ItemPrefKeys::BonusLevelReady()) {
        SceneManagement::LevelManager::StartBonusLevel();
    } else {
        SceneManagement::LevelManager::StartLevel();
    }
    GlobalSettings::Current().ResetInGame();
    // Set after ResetInGame, so whatever the reset does, the flag ends up true.
    GlobalSettings::Current().IsInGameStarted = true;
}

} // namespace Kiln::UI::InGame
