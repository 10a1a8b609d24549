#include "tools/levels/lib/Board.h"

namespace LevelTools {

using Main::Scripts::GamePlay::CardColorDataList;
using Main::Scripts::GamePlay::LevelData;

Board::Board(const LevelData& level) {
    std::size_t card = 0;
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        std::vector<CardColorDataList>& deck = decks.emplace_back();
        for (int i = 0; i < level.deckData.cardCount[d]; ++i) {
            deck.push_back(level.cardData.cardColorDataList[card++]);
        }
    }
}

int Board::MainColorId(int deck) const { return decks[deck].front().colorData.front().mainColorID; }

bool Board::IsFullGradient(int deck) const {
    const std::vector<CardColorDataList>& cards = decks[deck];
    if (cards.empty()) {
        return true;
    }
    const int family = MainColorId(deck);
    for (std::size_t position = 0; position < cards.size(); ++position) {
        for (const auto& entry : cards[position].colorData) {
            if (entry.mainColorID != family) {
                return false;
            }
        }
        if (cards[position].colorData.back().colorHue != static_cast<int>(position)) {
            return false;
        }
    }
    return true;
}

bool Board::IsSolved() const {
    for (int deck = 0; deck < DeckCount(); ++deck) {
        if (!IsFullGradient(deck)) {
            return false;
        }
    }
    return true;
}

int Board::FirstWrongIndex(int deck) const {
    const std::vector<CardColorDataList>& cards = decks[deck];
    const int family = MainColorId(deck);
    for (std::size_t position = 0; position < cards.size(); ++position) {
        for (const auto& entry : cards[position].colorData) {
            if (entry.mainColorID != family || entry.colorHue != static_cast<int>(position)) {
                return static_cast<int>(position);
            }
        }
    }
    return 0;
}

std::optional<int> Board::FindInDeck(int deck, int colorId, int hue) const {
    const std::vector<CardColorDataList>& cards = decks[deck];
    for (std::size_t position = 0; position < cards.size(); ++position) {
        for (const auto& entry : cards[position].colorData) {
            if (entry.mainColorID == colorId && entry.colorHue == hue) {
                return static_cast<int>(position);
            }
        }
    }
    return std::nullopt;
}

void Board::Swap(const CardPlace& first, const CardPlace& second) {
    std::swap(decks[first.deck][first.position], decks[second.deck][second.position]);
}

std::optional<std::pair<CardPlace, CardPlace>> Board::TutorialSwitch() const {
    if (decks.empty()) {
        return std::nullopt;
    }
    int lowest = CardCount(0);
    int target = 0;
    for (int deck = 0; deck < DeckCount(); ++deck) {
        const int wrong = FirstWrongIndex(deck);
        if (wrong < lowest) {
            lowest = wrong;
            target = deck;
        }
    }
    if (lowest >= CardCount(target)) {
        return std::nullopt;
    }
    const int family = MainColorId(target);
    for (int deck = 0; deck < DeckCount(); ++deck) {
        if (const std::optional<int> position = FindInDeck(deck, family, lowest)) {
            return std::pair{CardPlace{target, lowest}, CardPlace{deck, *position}};
        }
    }
    return std::nullopt;
}

} // namespace LevelTools
