#pragma once

#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/ICommand.h"

#include "engine/core/Object.h"

namespace Main::Scripts::Commands {

// A swap of two cards of one deck: they jump past each other and trade
// positions, rest positions and places in the deck's list.
class SwitchCardInsideCommand final : public ICommand {
public:
    SwitchCardInsideCommand(GamePlay::Card& first, GamePlay::Card& second);

    [[nodiscard]] Engine::Routine Execute() override;
    [[nodiscard]] Engine::Routine Undo() override;

    Engine::Ref<GamePlay::Card> firstCard;
    Engine::Ref<GamePlay::Card> secondCard;
    // The deck of the first card when the command was made.
    Engine::Ref<GamePlay::Deck> deck;

private:
    [[nodiscard]] Engine::Routine Jump(Engine::Ref<GamePlay::Card> first, Engine::Ref<GamePlay::Card> second);
};

} // namespace Main::Scripts::Commands
