#pragma once

#include "puzzle/PowerUpButton.h"

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"

namespace Main::Scripts::Commands {
class CommandInvoker;
}

namespace Main::Scripts::UserInterface {

// The undo power-up: a grant takes back the last move. Bought with money
// it also adds one energy. It unlocks from level 2 on, once the level has
// a move to take back, and it is pressable while the board is at rest and
// there is a move in the history, so an undo always has a move to take
// back and never runs into another move, an undo or a deck closing. A
// grant that arrives later (a video) waits for the board's rest before it
// takes the move back; card input is off from the grant until the undone
// move has been shown.
class UndoButton final : public PowerUpButton {
public:
    static constexpr int UnlockLevel = 2;

    // The moves it takes back; wired by the scene.
    Engine::Ref<Commands::CommandInvoker> invoker;

    // Raised when an undo is granted.
    Engine::Event<> OnUndo;

    UndoButton();

    // Makes the button pressable again.
    void OpenButton() { SetPressable(true); }

protected:
    void Awake() override;

    void Grant() override { OnUndo.Invoke(); }
    [[nodiscard]] bool CanUseNow() const override;
    [[nodiscard]] bool ShouldUnlock() const override;
    [[nodiscard]] bool SavedLocked() const override;
    void SaveUnlocked() const override;
    void Paid() override;

private:
    void TakeBackLastMove();

    Engine::Subscription undoGranted;
};

} // namespace Main::Scripts::UserInterface
