#pragma once

#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/ICommand.h"

#include "engine/core/Object.h"

namespace Main::Scripts::Commands {

// A swap of two cards of two different decks: each flies into the other's
// place and takes its rest position; backward, they fly home again after
// any deck the swap completed has opened up.
class SwitchCardCommand final : public ICommand {
public:
    SwitchCardCommand(GamePlay::Card& first, GamePlay::Card& second);

    [[nodiscard]] Engine::Routine Execute() override;
    [[nodiscard]] Engine::Routine Undo() override;

    Engine::Ref<GamePlay::Card> firstCard;
    Engine::Ref<GamePlay::Card> secondCard;
    // The decks of the two cards when the command was made.
    Engine::Ref<GamePlay::Deck> firstDeck;
    Engine::Ref<GamePlay::Deck> secondDeck;

private:
    // Both cards fly at once: `arriving` into the place of `leaving` in the
    // first deck, `leaving` into the place of `arriving` in the second.
    [[nodiscard]] Engine::Routine FlyBoth(Engine::Ref<GamePlay::Card> leaving, Engine::Ref<GamePlay::Card> arriving);
    [[nodiscard]] bool Alive() const;
};

} // namespace Main::Scripts::Commands
