#pragma once

#include "puzzle/ICommand.h"

#include <memory>

namespace Main::Scripts::GamePlay {
class Card;
class DecksController;
} // namespace Main::Scripts::GamePlay

namespace Main::Scripts::Commands {

// The move that swaps the two cards: inside their deck when they share one,
// across their two decks otherwise.
[[nodiscard]] std::unique_ptr<ICommand> MakeSwitchCommand(GamePlay::DecksController& board, GamePlay::Card& first,
                                                          GamePlay::Card& second);

// The skip: the board's sorting plan played as these same moves, at once
// (DecksController::CorrectlyArrangeDecks); they are not recorded or counted.
void PlaySortingPlan(GamePlay::DecksController& board);

} // namespace Main::Scripts::Commands
