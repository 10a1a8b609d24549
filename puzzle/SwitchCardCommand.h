#pragma once

#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/DecksController.h"
#include "puzzle/ICommand.h"

#include "engine/core/Object.h"

namespace Main::Scripts::Commands {

// A swap of two cards of two different decks: each takes the other's place
// and rest position. Backward, any deck the swap completed opens up again
// first, and the cards then trade back.
class SwitchCardCommand final : public ICommand {
public:
    SwitchCardCommand(GamePlay::DecksController& board, GamePlay::Card& first, GamePlay::Card& second);

    void Execute() override;
    void Undo() override;

    Engine::Ref<GamePlay::Card> firstCard;
    Engine::Ref<GamePlay::Card> secondCard;
    // The decks of the two cards when the command was made.
    Engine::Ref<GamePlay::Deck> firstDeck;
    Engine::Ref<GamePlay::Deck> secondDeck;

private:
    [[nodiscard]] bool Alive() const;

    Engine::Ref<GamePlay::DecksController> board;
};

} // namespace Main::Scripts::Commands
