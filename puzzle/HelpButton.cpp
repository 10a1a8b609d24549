#include "puzzle/HelpButton.h"

#include "framework/UIManager.h"
#include "puzzle/HintHelper.h"
#include "puzzle/InGameUI.h"
#include "puzzle/PowerUpPriceList.h"
#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::UserInterface {

HelpButton::HelpButton() : PowerUpButton("Help", "HELP", Economy::PowerUpPriceList::HelpButtonPrices) {}

void HelpButton::Awake() {
    helpGranted = OnHelp.Subscribe([] {
        if (GamePlay::HintHelper* hint = GamePlay::HintHelper::Instance()) hint->ShowHint();
    });
}

bool HelpButton::CanUseNow() const {
    const GamePlay::HintHelper* hint = GamePlay::HintHelper::Instance();
    return hint != nullptr && !hint->IsShowing() && CardsAtRest() && hint->GiveHint().has_value();
}

bool HelpButton::ShouldUnlock() const {
    if (PlayerPrefKeys::CurrentLevel() < UnlockLevel) return false;
    Kiln::UI::UIManager* ui = Kiln::UI::UIManager::Instance();
    const Kiln::UI::InGame::InGameUI* screen = ui != nullptr ? ui->InGameUI() : nullptr;
    return screen != nullptr && screen->isStarted;
}

bool HelpButton::SavedLocked() const { return PlayerPrefKeys::IsHelpLocked() != 0; }
void HelpButton::SaveUnlocked() const { PlayerPrefKeys::SetIsHelpLocked(0); }

} // namespace Main::Scripts::UserInterface
