#pragma once

#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/DecksController.h"
#include "puzzle/ICommand.h"

#include "engine/core/Object.h"

namespace Main::Scripts::Commands {

// A swap of two cards of one deck: they trade positions, rest positions and
// places in the deck's list. Backward, a deck the swap completed opens up
// first, and the cards then trade back.
class SwitchCardInsideCommand final : public ICommand {
public:
    SwitchCardInsideCommand(GamePlay::DecksController& board, GamePlay::Card& first, GamePlay::Card& second);

    void Execute() override;
    void Undo() override;

    Engine::Ref<GamePlay::Card> firstCard;
    Engine::Ref<GamePlay::Card> secondCard;
    // The deck of the first card when the command was made.
    Engine::Ref<GamePlay::Deck> deck;

private:
    [[nodiscard]] bool Alive() const;

    Engine::Ref<GamePlay::DecksController> board;
};

} // namespace Main::Scripts::Commands
