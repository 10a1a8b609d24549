/*
 * Holds a board as plain colours and plans the switches that sort it. Lookups outside the board
 * give a count of 0 or nullptr, which the templates in BoardRules and Apply rely on.
 * SortingSwitches alternates between asking for the next switch and applying it.
 */
#include "puzzle/BoardRules.h"

#include <utility>

namespace Main::Scripts::GamePlay {

ColorBoard ColorBoard::FromLevel(const LevelData& level) {
    std::vector<std::vector<CardColorDataList>> cards;
    const std::vector<CardColorDataList>& all = level.cardData.cardColorDataList;
    // Runs on across decks: counts of 3 and 2 with only 4 cards listed give decks of 3 and 1. A
    // deck without a count entry is still added, empty, so deck indices match the level.
    std::size_t next = 0;
    for (int d = 0; d < level.deckData.deckCount; ++d) {
        std::vector<CardColorDataList>& deck = cards.emplace_back();
        const auto count = static_cast<std::size_t>(d) < level.deckData.cardCount.size()
                               ? level.deckData.cardCount[static_cast<std::size_t>(d)]
                               : 0;
        for (int i = 0; i < count && next < all.size(); ++i) deck.push_back(all[next++]);
    }
    return ColorBoard(std::move(cards));
}

int ColorBoard::CardCount(int deck) const {
    if (deck < 0 || deck >= DeckCount()) return 0;
    return static_cast<int>(decks[static_cast<std::size_t>(deck)].size());
}

const CardColorDataList* ColorBoard::ColorsAt(int deck, int position) const {
    if (position < 0 || position >= CardCount(deck)) return nullptr;
    return &decks[static_cast<std::size_t>(deck)][static_cast<std::size_t>(position)];
}

bool ColorBoard::IsSolved() const {
    for (int deck = 0; deck < DeckCount(); ++deck) {
        if (!BoardRules::IsFullGradient(*this, deck)) return false;
    }
    return true;
}

void ColorBoard::Apply(const CardSwitch& move) {
    // Both places are checked before anything moves, so a bad move leaves the board unchanged.
    if (ColorsAt(move.first.deck, move.first.position) == nullptr) return;
    if (ColorsAt(move.second.deck, move.second.position) == nullptr) return;
    std::swap(decks[static_cast<std::size_t>(move.first.deck)][static_cast<std::size_t>(move.first.position)],
              decks[static_cast<std::size_t>(move.second.deck)][static_cast<std::size_t>(move.second.position)]);
}

// The board is taken by value, so planning leaves the caller's board alone. A limit of 0 or less
// gives an empty plan.
std::vector<CardSwitch> SortingSwitches(ColorBoard board, int limit) {
    std::vector<CardSwitch> plan;
    while (static_cast<int>(plan.size()) < limit) {
        const std::optional<CardSwitch> next = BoardRules::NextSortingSwitch(board);
        if (!next) break;
        // The next search must see this switch done, or it would return the same one again.
        board.Apply(*next);
        plan.push_back(*next);
    }
    return plan;
}

} // namespace Main::Scripts::GamePlay
