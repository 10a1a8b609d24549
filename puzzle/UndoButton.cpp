#include "puzzle/UndoButton.h"

#include "economy/CurrencyUI.h"
#include "economy/EnergyBar.h"
#include "engine/core/GameObject.h"
#include "framework/BouncyButton.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/DecksController.h"
#include "puzzle/HintHelper.h"
#include "puzzle/InputManager.h"
#include "puzzle/PowerUpPriceList.h"
#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::UserInterface {

namespace {
using Commands::CommandInvoker;
} // namespace

UndoButton::UndoButton() : Singleton("Undo", "UNDO", Economy::PowerUpPriceList::UndoButtonPrices) {}

void UndoButton::Awake() { undoGranted = OnUndo.Subscribe([this] { TakeBackLastMove(); }); }

bool UndoButton::CanUseNow() const {
    const CommandInvoker* invoker = CommandInvoker::Instance();
    return invoker != nullptr && !invoker->IsUndoing() && CommandInvoker::MoveCount() > 0 && CardsAtRest();
}

bool UndoButton::ShouldUnlock() const {
    return PlayerPrefKeys::CurrentLevel() >= UnlockLevel && CommandInvoker::MoveCount() > 0;
}

bool UndoButton::SavedLocked() const { return PlayerPrefKeys::IsUndoLocked() != 0; }
void UndoButton::SaveUnlocked() const { PlayerPrefKeys::SetIsUndoLocked(0); }

void UndoButton::Paid() {
    const Kiln::UI::Currency::CurrencyUI* display = Kiln::UI::Currency::CurrencyUI::Instance();
    EnergyBar* bar = display != nullptr ? display->EnergyBar.Get() : nullptr;
    const Kiln::UI::BouncyButton* button = btn.Get();
    if (bar != nullptr && button != nullptr) bar->AddEnergy(button->GetTransform().Position(), 1);
}

void UndoButton::TakeBackLastMove() {
    CommandInvoker* invoker = CommandInvoker::Instance();
    if (invoker == nullptr || CommandInvoker::MoveCount() == 0) return;
    // The hinted pair may not be the pair to play once the move is back.
    if (GamePlay::HintHelper* hint = GamePlay::HintHelper::Instance()) hint->HideHint();
    invoker->Undo();
    invoker->StartRoutine(GiveInputBackAfterUndo());
}

Engine::Routine UndoButton::GiveInputBackAfterUndo() {
    Managers::InputManager* input = Managers::InputManager::Instance();
    if (input == nullptr || !input->CanHaveInput()) co_return;
    // A card lifted while the undone move plays backward would fly with it.
    input->SetCanHaveInput(false);
    co_await Engine::WaitWhile([] {
        const CommandInvoker* invoker = CommandInvoker::Instance();
        return invoker != nullptr && invoker->IsUndoing();
    });
    const GamePlay::DecksController* decks = GamePlay::DecksController::Instance();
    if (Managers::InputManager* back = Managers::InputManager::Instance(); back != nullptr && (decks == nullptr || !decks->isSuccess)) {
        back->SetCanHaveInput(true);
    }
}

} // namespace Main::Scripts::UserInterface
