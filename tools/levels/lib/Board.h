#pragma once

#include "puzzle/BoardRules.h"
#include "puzzle/LevelData.h"

#include <optional>
#include <utility>
#include <vector>

namespace LevelTools {

// A card's place: its deck and its position in that deck (0 is the bottom).
using CardPlace = Main::Scripts::GamePlay::CardPlace;

// The cards of a level as they lie in their decks, read by the game's own
// rules (BoardRules): the gradient rule, the first wrong position, the
// search by colour and hue, and a swap. Made for checking levels, not for play.
class Board {
public:
    // The cards as the level lays them out. The level must keep its content
    // invariants (enough cards for its decks).
    explicit Board(const Main::Scripts::GamePlay::LevelData& level);

    [[nodiscard]] int DeckCount() const { return static_cast<int>(decks.size()); }
    [[nodiscard]] int CardCount(int deck) const { return static_cast<int>(decks[deck].size()); }
    [[nodiscard]] const Main::Scripts::GamePlay::CardColorDataList& CardAt(const CardPlace& place) const {
        return decks[place.deck][place.position];
    }
    // The board as the rules read it.
    [[nodiscard]] const Main::Scripts::GamePlay::CardColorDataList* ColorsAt(int deck, int position) const;

    // The deck reads steps 0, 1, 2, ... of its main card's family: every
    // colour entry of every card has that family and the last entry's hue
    // equals the card's position.
    [[nodiscard]] bool IsFullGradient(int deck) const;
    // True when every deck is a full gradient.
    [[nodiscard]] bool IsSolved() const;
    // The first position whose card breaks the gradient rule, scanning the
    // entries of each card in order; 0 when none does.
    [[nodiscard]] int FirstWrongIndex(int deck) const;
    // The lowest card of the deck with an entry of exactly this family and hue.
    [[nodiscard]] std::optional<int> FindInDeck(int deck, int colorId, int hue) const;
    // The family of the deck's main card (the first entry of its bottom card).
    [[nodiscard]] int MainColorId(int deck) const;

    // Trades the cards at the two places.
    void Swap(const CardPlace& first, const CardPlace& second);

    // The pair of cards the first-level tutorial teaches to switch, by the
    // game's own rule (BoardRules::TaughtSwitch): the card at the lowest
    // first wrong position and the first card, over the decks in order,
    // that belongs there. None when either card cannot be found.
    [[nodiscard]] std::optional<std::pair<CardPlace, CardPlace>> TutorialSwitch() const;

private:
    std::vector<std::vector<Main::Scripts::GamePlay::CardColorDataList>> decks;
};

} // namespace LevelTools
