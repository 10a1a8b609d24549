/*
 * Chooses the two cards a simulated player swaps next. PickPair sends each strategy to its own
 * picker, and an empty result means there is no pair to offer. The random and wrong pickers draw
 * from one list of liftable cards, while the hint comes from HintHelper and is checked against the
 * same liftable rule afterwards.
 */
#include "tools/sim/lib/MovePicker.h"

#include "puzzle/HintHelper.h"
#include "puzzle/InputManager.h"

#include <vector>

namespace Huedeck::Sim {

namespace {

using Main::Scripts::GamePlay::Card;
using Main::Scripts::GamePlay::Deck;
using Main::Scripts::GamePlay::DecksController;
using Main::Scripts::GamePlay::HintHelper;

// A card a tap may lift: not a main card, not locked, in an open deck.
bool Liftable(const Card& card) {
    // The null test must come before isCompleted, which reads through the deck pointer.
    return !card.isMainCard && !card.isNotSelectable && card.Deck() != nullptr && !card.Deck()->isCompleted;
}

// Keeps deck order, then card order within a deck, which decides the pair WrongPair finds first.
std::vector<Card*> LiftableCards(const DecksController& decks) {
    std::vector<Card*> cards;
    for (const Deck* deck : decks.GetDecks()) {
        for (const auto& held : deck->cards) {
            Card* card = held.Get();
            if (card != nullptr && Liftable(*card)) cards.push_back(card);
        }
    }
    return cards;
}

} // namespace

std::optional<CardPair> HintPair(const DecksController& decks) {
    const std::optional<HintHelper::Hint> hint = HintHelper::GiveHint(decks);
    if (!hint) return std::nullopt;
    return CardPair{hint->wrongCard, hint->rightCard};
}

std::optional<CardPair> RandomPair(const DecksController& decks, Engine::Random& random) {
    const std::vector<Card*> cards = LiftableCards(decks);
    const int count = static_cast<int>(cards.size());
    if (count < 2) return std::nullopt;
    const int first = random.Range(0, count);
    // Draw the second from the others, so the two always differ.
    int second = random.Range(0, count - 1);
    // Skips over the first index: with 4 cards and first = 1, draws of 0, 1, 2 become 0, 2, 3.
    if (second >= first) ++second;
    return CardPair{cards[static_cast<std::size_t>(first)], cards[static_cast<std::size_t>(second)]};
}

std::optional<CardPair> WrongPair(const DecksController& decks, bool acrossDecks) {
    const std::vector<Card*> cards = LiftableCards(decks);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Starting past i keeps a card from being paired with itself and tries each pair in one
        // order only.
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            if (acrossDecks && cards[i]->Deck() == cards[j]->Deck()) continue;
            if (!Main::Scripts::Managers::InputManager::IsCorrectMove(*cards[i], *cards[j])) return CardPair{cards[i], cards[j]};
        }
    }
    return std::nullopt;
}

std::optional<CardPair> PickPair(MoveStrategy strategy, const DecksController& decks, Engine::Random& random) {
    switch (strategy) {
    case MoveStrategy::Hint: {
        const std::optional<CardPair> pair = HintPair(decks);
        // HintPair passes its cards on unchecked, so they are tested here; random numbers are
        // drawn only when this fails.
        if (pair && Liftable(*pair->first) && Liftable(*pair->second) && pair->first != pair->second) return pair;
        return RandomPair(decks, random);
    }
    case MoveStrategy::Random: return RandomPair(decks, random);
    case MoveStrategy::Wrong: return WrongPair(decks);
    }
    return std::nullopt;
}

} // namespace Huedeck::Sim
