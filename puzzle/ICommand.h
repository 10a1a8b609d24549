#pragma once

namespace Main::Scripts::Commands {

// One move of the puzzle, reified: it knows how to play itself forward and
// backward. Each way changes the board at once and completely, through the
// board's owner (the decks controller), which then has its animation show
// the change; so a move is never half-applied, whatever is still on screen.
// It stores only which cards and decks take part.
class ICommand {
public:
    virtual ~ICommand() = default;

    // Plays the move.
    virtual void Execute() = 0;
    // Takes the move back: afterwards every card lies where it lay before.
    virtual void Undo() = 0;
};

} // namespace Main::Scripts::Commands
