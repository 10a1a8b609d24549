#pragma once

#include "puzzle/Card.h"
#include "puzzle/DecksController.h"

#include "engine/core/Random.h"

#include <optional>

namespace Huedeck::Sim {

// Two cards to swap: the first is tapped first.
struct CardPair {
    Main::Scripts::GamePlay::Card* first = nullptr;
    Main::Scripts::GamePlay::Card* second = nullptr;
};

// How a simulated player chooses its moves.
enum class MoveStrategy {
    // The hint power-up's pair: the card at the lowest first wrong position
    // of the open decks and the card that belongs there.
    Hint,
    // Two different liftable cards, drawn at random.
    Random,
    // A pair that puts neither card on its own place, to run out of moves.
    Wrong,
};

// The hint power-up's choice (HintHelper::GiveHint): the card at the lowest
// first wrong position of the open decks and the first card, in the open
// decks, that belongs there. Nothing when no swap could follow it.
[[nodiscard]] std::optional<CardPair> HintPair(const Main::Scripts::GamePlay::DecksController& decks);

// Two different cards of open decks that are no main cards and may be
// selected, drawn with the given random numbers; nothing when there are fewer than two.
[[nodiscard]] std::optional<CardPair> RandomPair(const Main::Scripts::GamePlay::DecksController& decks,
                                                 Engine::Random& random);

// The first pair of liftable cards, in deck order, whose swap puts neither
// card on its own place, of two different decks when `acrossDecks`; nothing
// when every such pair does.
[[nodiscard]] std::optional<CardPair> WrongPair(const Main::Scripts::GamePlay::DecksController& decks,
                                                bool acrossDecks = false);

// The pair the strategy picks. The hint falls back to the first placing
// pair when it points at a card that cannot be lifted, and to a random pair
// when neither finds one.
[[nodiscard]] std::optional<CardPair> PickPair(MoveStrategy strategy, const Main::Scripts::GamePlay::DecksController& decks,
                                               Engine::Random& random);

} // namespace Huedeck::Sim
