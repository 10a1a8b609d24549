#pragma once

#include "engine/core/Routine.h"

namespace Main::Scripts::Commands {

// One move of the puzzle, reified: it knows how to play itself forward and
// backward. It stores only which cards and decks take part and reads their
// rest positions when it plays, so Undo after Execute restores every card.
class ICommand {
public:
    virtual ~ICommand() = default;

    // Plays the move; the routine ends when its animation has landed.
    [[nodiscard]] virtual Engine::Routine Execute() = 0;
    // Plays the move backward; the routine ends when the cards are back.
    [[nodiscard]] virtual Engine::Routine Undo() = 0;
};

} // namespace Main::Scripts::Commands
