#pragma once

#include "puzzle/ICommand.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace Main::Scripts::Commands {

// Runs the player's moves, keeps them for undo and counts them for the
// star rating. Each game scene has its own: history and counter start
// empty with every level and end with its scene.
class CommandInvoker final : public Engine::Component {
public:
    // Raised with the new counter value whenever the counter changes.
    Engine::Event<int> OnCounterValueChanged;

    // Empties the history and sets the counter to 0 without notification.
    void ResetCommands();

    // Plays the move (the board changes at once), records it and counts it
    // as a move; bonus levels record it without counting.
    void ExecuteCommand(std::unique_ptr<ICommand> command);

    // Takes back the last move at once; the counter drops by one. With an
    // empty history there is nothing to take back and nothing changes.
    void Undo();

    // Grants extra moves: drops `value` entries from the front of the
    // history, every second one of the old order, and lowers the counter by
    // `value` in single notified steps, never below 0.
    void RemoveCommands(int value);

    // Number of moves in the history.
    [[nodiscard]] int MoveCount() const noexcept { return static_cast<int>(commandHistory.size()); }
    // The move counter the star rating reads.
    [[nodiscard]] int Counter() const noexcept { return counter; }
    // The recorded moves, oldest first.
    [[nodiscard]] const std::vector<std::unique_ptr<ICommand>>& CommandHistory() const noexcept { return commandHistory; }

protected:
    void Awake() override;

private:
    void SetCounter(int value);

    std::vector<std::unique_ptr<ICommand>> commandHistory;
    int counter = 0;
};

} // namespace Main::Scripts::Commands
