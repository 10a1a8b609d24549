#pragma once

#include "puzzle/ICommand.h"

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "shell/Singleton.h"

#include <memory>
#include <vector>

namespace Main::Scripts::Commands {

// Runs the player's moves, keeps them for undo and counts them for the
// star rating. History, counter and notification are class-wide so that
// every caller sees the same level, and each game scene's invoker resets
// them when it is created.
class CommandInvoker final : public Kiln::Utilities::Singleton<CommandInvoker> {
public:
    // Raised with the new counter value whenever the counter changes.
    static inline Engine::Event<int> OnCounterValueChanged;

    // Empties the history and sets the counter to 0 without notification.
    static void ResetCommands();

    // Plays the command and, once it has landed, records it and counts it
    // as a move (bonus levels record it without counting).
    [[nodiscard]] Engine::Routine ExecuteCommand(std::unique_ptr<ICommand> command);

    // Takes back the last move: its backward animation starts on this
    // invoker and runs on its own; the counter drops by one. With an empty
    // history there is nothing to take back and nothing changes.
    void Undo();
    // An undone move is still playing backward.
    [[nodiscard]] bool IsUndoing() const { return undoPlayback.IsRunning(); }

    // Grants extra moves: drops `value` entries from the front of the
    // history, every second one of the old order, and lowers the counter by
    // `value` in single notified steps, never below 0.
    static void RemoveCommands(int value);

    // Number of moves in the history.
    [[nodiscard]] static int MoveCount() noexcept { return static_cast<int>(commandHistory.size()); }
    // The move counter the star rating reads.
    [[nodiscard]] static int Counter() noexcept { return counter; }
    // The recorded moves, oldest first.
    [[nodiscard]] static const std::vector<std::unique_ptr<ICommand>>& CommandHistory() noexcept {
        return commandHistory;
    }

protected:
    void Awake() override;

private:
    static void SetCounter(int value);
    // Owns the command while it plays backward, since it has already left the history.
    static Engine::Routine PlayUndo(std::unique_ptr<ICommand> command);

    Engine::RoutineHandle undoPlayback;
    static inline std::vector<std::unique_ptr<ICommand>> commandHistory;
    static inline int counter = 0;
};

} // namespace Main::Scripts::Commands
