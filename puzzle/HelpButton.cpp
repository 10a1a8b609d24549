/*
 * Ties the help power-up to the hint: a grant raises OnHelp, the listener set up in Awake shows
 * the hint, and the overrides decide when the button can be pressed or unlocked.
 */
#include "puzzle/HelpButton.h"

#include "puzzle/HintHelper.h"
#include "puzzle/InGameUI.h"
#include "puzzle/PowerUpPriceList.h"
#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::UserInterface {

HelpButton::HelpButton() : PowerUpButton("Help", "HELP", Economy::PowerUpPriceList::HelpButtonPrices) {}

void HelpButton::Awake() {
    helpGranted = OnHelp.Subscribe([this] {
        if (GamePlay::HintHelper* shown = hint.Get()) shown->ShowHint();
    });
}

bool HelpButton::CanUseNow() const {
    const GamePlay::HintHelper* shown = hint.Get();
    // GiveHint looks through the board for a move, so it comes last and is left out when an
    // earlier check fails.
    return shown != nullptr && !shown->IsShowing() && CardsAtRest() && shown->GiveHint().has_value();
}

bool HelpButton::ShouldUnlock() const {
    if (PlayerPrefKeys::CurrentLevel() < UnlockLevel) return false;
    const Kiln::UI::InGame::InGameUI* shown = screen.Get();
    return shown != nullptr && shown->isStarted;
}

bool HelpButton::SavedLocked() const { return PlayerPrefKeys::IsHelpLocked() != 0; }
void HelpButton::SaveUnlocked() const { PlayerPrefKeys::SetIsHelpLocked(0); }

} // namespace Main::Scripts::UserInterface
