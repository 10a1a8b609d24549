/*
 * Swaps two cards of one deck through the board and swaps them back on undo, doing nothing if the
 * board, a card or the deck is gone.
 */
#include "puzzle/SwitchCardInsideCommand.h"

namespace Main::Scripts::Commands {

namespace {
// An undone deck opens up for this long before its cards jump back.
constexpr float kUnCompletePause = 1.0f;
} // namespace

SwitchCardInsideCommand::SwitchCardInsideCommand(GamePlay::DecksController& owner, GamePlay::Card& first,
                                                 GamePlay::Card& second)
    : firstCard(&first), secondCard(&second), deck(first.Deck()), board(&owner) {}

bool SwitchCardInsideCommand::Alive() const { return board && firstCard && secondCard && deck; }

void SwitchCardInsideCommand::Execute() {
    if (Alive()) board->Switch(*firstCard, *secondCard);
}

void SwitchCardInsideCommand::Undo() {
    if (!Alive()) return;
    // DeckUnCompleted must run before the switch, because its answer sets how long the cards wait:
    // 1.0 when true, otherwise 0.
    const float showDelay = board->DeckUnCompleted(*deck) ? kUnCompletePause : 0.0f;
    board->Switch(*secondCard, *firstCard, showDelay);
}

} // namespace Main::Scripts::Commands
