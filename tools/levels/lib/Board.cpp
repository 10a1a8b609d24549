/*
 * Holds a level's cards as one vector per deck and answers questions about them. The constructor
 * copies the cards out of the level, so Swap changes only the board. The gradient, search and
 * tutorial questions are passed to BoardRules with the board itself as argument.
 */
#include "tools/levels/lib/Board.h"

namespace LevelTools {

using Main::Scripts::GamePlay::CardColorDataList;
using Main::Scripts::GamePlay::LevelData;

Board::Board(const LevelData& level) {
    // Runs on across decks, because the level stores its cards in one flat list: with counts 3 and
    // 2, deck 0 takes cards 0 to 2 and deck 1 takes 3 and 4.
    std::size_t card = 0;
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        std::vector<CardColorDataList>& deck = decks.emplace_back();
        for (int i = 0; i < level.deckData.cardCount[d]; ++i) {
            deck.push_back(level.cardData.cardColorDataList[card++]);
        }
    }
}

// Needs a valid deck with at least one card, and a colour entry on that card.
int Board::MainColorId(int deck) const { return decks[deck].front().colorData.front().mainColorID; }

const CardColorDataList* Board::ColorsAt(int deck, int position) const {
    // The deck is tested first, since CardCount indexes decks with it.
    if (deck < 0 || deck >= DeckCount() || position < 0 || position >= CardCount(deck)) return nullptr;
    return &decks[deck][position];
}

bool Board::IsFullGradient(int deck) const { return Main::Scripts::GamePlay::BoardRules::IsFullGradient(*this, deck); }

bool Board::IsSolved() const {
    for (int deck = 0; deck < DeckCount(); ++deck) {
        if (!IsFullGradient(deck)) {
            return false;
        }
    }
    return true;
}

int Board::FirstWrongIndex(int deck) const { return Main::Scripts::GamePlay::BoardRules::FirstWrongIndex(*this, deck); }

std::optional<int> Board::FindInDeck(int deck, int colorId, int hue) const {
    return Main::Scripts::GamePlay::BoardRules::FindCard(*this, deck, colorId, hue);
}

void Board::Swap(const CardPlace& first, const CardPlace& second) {
    std::swap(decks[first.deck][first.position], decks[second.deck][second.position]);
}

std::optional<std::pair<CardPlace, CardPlace>> Board::TutorialSwitch() const {
    const auto hint = Main::Scripts::GamePlay::BoardRules::TaughtSwitch(*this);
    if (!hint) return std::nullopt;
    return std::pair{hint->first, hint->second};
}

} // namespace LevelTools
