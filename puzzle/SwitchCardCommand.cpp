#include "puzzle/SwitchCardCommand.h"

namespace Main::Scripts::Commands {

namespace {
// The pause between a deck starting to open up and the next step of an undo.
constexpr float kUnCompletePause = 0.3f;
} // namespace

SwitchCardCommand::SwitchCardCommand(GamePlay::DecksController& owner, GamePlay::Card& first, GamePlay::Card& second)
    : firstCard(&first), secondCard(&second), firstDeck(first.Deck()), secondDeck(second.Deck()), board(&owner) {}

bool SwitchCardCommand::Alive() const { return board && firstCard && secondCard && firstDeck && secondDeck; }

void SwitchCardCommand::Execute() {
    if (Alive()) board->Switch(*firstCard, *secondCard);
}

void SwitchCardCommand::Undo() {
    if (!Alive()) return;
    // Each deck the swap completed opens up, one after the other; the cards
    // fly back after the last opening has begun.
    float showDelay = 0.0f;
    if (board->DeckUnCompleted(*firstDeck, showDelay)) showDelay += kUnCompletePause;
    if (board->DeckUnCompleted(*secondDeck, showDelay)) showDelay += kUnCompletePause;
    board->Switch(*firstCard, *secondCard, showDelay);
}

} // namespace Main::Scripts::Commands
