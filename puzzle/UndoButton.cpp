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

[[nodiscard]] bool Moving(const Engine::Ref<GamePlay::DecksController>& board) { return board && !board->IsAtRest(); }

// Runs on the invoker, so that hiding the button cannot leave input off:
// waits for the board's rest, takes the last move back, and gives input
// back once the board has shown it (unless the level is over by then).
Engine::Routine TakeBackWhenAtRest(Engine::Ref<CommandInvoker> moves, Engine::Ref<Managers::InputManager> taps,
                                   Engine::Ref<GamePlay::DecksController> board) {
    const bool inputWasOn = taps && taps->CanHaveInput();
    // A card lifted while the undone move plays backward would fly with it.
    if (taps) taps->SetCanHaveInput(false);
    co_await Engine::WaitWhile([board] { return Moving(board); });
    if (moves) moves->Undo();
    co_await Engine::WaitWhile([board] { return Moving(board); });
    if (taps && inputWasOn && (!board || !board->isSuccess)) taps->SetCanHaveInput(true);
}

} // namespace

UndoButton::UndoButton() : PowerUpButton("Undo", "UNDO", Economy::PowerUpPriceList::UndoButtonPrices) {}

void UndoButton::Awake() { undoGranted = OnUndo.Subscribe([this] { TakeBackLastMove(); }); }

bool UndoButton::CanUseNow() const {
    const CommandInvoker* moves = invoker.Get();
    return moves != nullptr && moves->MoveCount() > 0 && CardsAtRest();
}

bool UndoButton::ShouldUnlock() const {
    const CommandInvoker* moves = invoker.Get();
    return PlayerPrefKeys::CurrentLevel() >= UnlockLevel && moves != nullptr && moves->MoveCount() > 0;
}

bool UndoButton::SavedLocked() const { return PlayerPrefKeys::IsUndoLocked() != 0; }
void UndoButton::SaveUnlocked() const { PlayerPrefKeys::SetIsUndoLocked(0); }

void UndoButton::Paid() {
    const Kiln::UI::Currency::CurrencyUI* display = currency.Get();
    EnergyBar* bar = display != nullptr ? display->EnergyBar.Get() : nullptr;
    const Kiln::UI::BouncyButton* button = btn.Get();
    if (bar != nullptr && button != nullptr) bar->AddEnergy(button->GetTransform().Position(), 1);
}

void UndoButton::TakeBackLastMove() {
    CommandInvoker* moves = invoker.Get();
    if (moves == nullptr || moves->MoveCount() == 0) return;
    // The hinted pair may not be the pair to play once the move is back.
    if (GamePlay::HintHelper* shown = hint.Get()) shown->HideHint();
    moves->StartRoutine(TakeBackWhenAtRest(invoker, input, decks));
}

} // namespace Main::Scripts::UserInterface
