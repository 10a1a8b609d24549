#pragma once

#include "puzzle/PowerUpButton.h"

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "shell/Singleton.h"

namespace Main::Scripts::UserInterface {

// The undo power-up: a grant takes back the last move. Bought with money
// it also adds one energy. It unlocks from level 2 on, once the level has
// a move to take back, and it is pressable while the cards are at rest and
// there is a move in the history, so an undo always has a move to take
// back and never runs into another move or undo. Card input is off while
// the undone move plays backward.
class UndoButton final : public Kiln::Utilities::Singleton<UndoButton, PowerUpButton> {
public:
    static constexpr int UnlockLevel = 2;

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
    // Runs on the invoker, so that hiding the button cannot leave input off.
    static Engine::Routine GiveInputBackAfterUndo();

    Engine::Subscription undoGranted;
};

} // namespace Main::Scripts::UserInterface
