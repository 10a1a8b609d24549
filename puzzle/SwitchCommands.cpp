/*
 * Chooses the command for a pair of cards by comparing their decks, and feeds the board's sorting
 * plan through that same choice.
 */
#include "puzzle/SwitchCommands.h"

#include "puzzle/DecksController.h"
#include "puzzle/SwitchCardCommand.h"
#include "puzzle/SwitchCardInsideCommand.h"

namespace Main::Scripts::Commands {

std::unique_ptr<ICommand> MakeSwitchCommand(GamePlay::DecksController& board, GamePlay::Card& first,
                                            GamePlay::Card& second) {
    if (first.Deck() == second.Deck()) return std::make_unique<SwitchCardInsideCommand>(board, first, second);
    return std::make_unique<SwitchCardCommand>(board, first, second);
}

void PlaySortingPlan(GamePlay::DecksController& board) {
    // Each command is destroyed as soon as Execute returns, so these swaps leave nothing behind to
    // undo.
    board.CorrectlyArrangeDecks(
        [&board](GamePlay::Card& first, GamePlay::Card& second) { MakeSwitchCommand(board, first, second)->Execute(); });
}

} // namespace Main::Scripts::Commands
