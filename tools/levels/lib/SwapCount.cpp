/*
 * Numbers the board's slots deck by deck, finds the slot each card belongs in, and counts switches
 * from the cycles of that arrangement. The overload for levels builds the list of homes with
 * FirstSlots and HomeSlot and passes it to the overload for plain lists. Cards without a home end
 * the work early with no result.
 */
#include "tools/levels/lib/SwapCount.h"

#include "tools/levels/lib/Board.h"

#include <map>
#include <vector>

namespace LevelTools {
namespace {

// The slot number of every deck's first card, slots counted deck by deck.
std::vector<int> FirstSlots(const Board& board) {
    // Decks of 3, 4 and 5 cards give 0, 3 and 7.
    std::vector<int> first;
    int slot = 0;
    for (int deck = 0; deck < board.DeckCount(); ++deck) {
        first.push_back(slot);
        slot += board.CardCount(deck);
    }
    return first;
}

// deckOfFamily must already hold every deck, since a card's home may be a later deck than the one
// it lies in.
std::optional<int> HomeSlot(const Main::Scripts::GamePlay::CardColorDataList& card,
                            const std::map<int, int>& deckOfFamily, const Board& board,
                            const std::vector<int>& firstSlots) {
    const int family = card.colorData.front().mainColorID;
    for (const auto& entry : card.colorData) {
        if (entry.mainColorID != family) {
            return std::nullopt;
        }
    }
    const auto deck = deckOfFamily.find(family);
    const int step = card.colorData.back().colorHue;
    if (deck == deckOfFamily.end() || step < 0 || step >= board.CardCount(deck->second)) {
        return std::nullopt;
    }
    // Step 2 of a deck whose first slot is 3 belongs in slot 5.
    return firstSlots[deck->second] + step;
}

} // namespace

std::optional<int> MinimumSwaps(std::span<const int> home) {
    const int count = static_cast<int>(home.size());
    std::vector<bool> seen(home.size(), false);
    for (const int target : home) {
        // With as many entries as slots, targets in range and without repeats form a permutation.
        // The walk below needs that to stay in range and to close its cycles.
        if (target < 0 || target >= count || seen[target]) {
            return std::nullopt;
        }
        seen[target] = true;
    }
    std::vector<bool> visited(home.size(), false);
    int swaps = 0;
    for (int start = 0; start < count; ++start) {
        // A cycle of k misplaced elements takes k - 1 swaps.
        int length = 0;
        // For homes {1, 2, 0, 3} the walk from 0 covers three slots and adds 2 swaps, and slot 3
        // is a cycle of one and adds none. A start that was visited before gives length 0.
        for (int slot = start; !visited[slot]; slot = home[slot]) {
            visited[slot] = true;
            ++length;
        }
        if (length > 1) {
            swaps += length - 1;
        }
    }
    return swaps;
}

std::optional<int> MinimumSwaps(const Main::Scripts::GamePlay::LevelData& level) {
    const Board board(level);
    std::map<int, int> deckOfFamily;
    for (int deck = 0; deck < board.DeckCount(); ++deck) {
        if (!deckOfFamily.emplace(board.MainColorId(deck), deck).second) {
            return std::nullopt;
        }
    }
    const std::vector<int> firstSlots = FirstSlots(board);
    std::vector<int> home;
    // Goes through the cards in the order FirstSlots counts them, so that the index in `home` is
    // the card's present slot.
    for (int deck = 0; deck < board.DeckCount(); ++deck) {
        for (int position = 0; position < board.CardCount(deck); ++position) {
            const std::optional<int> slot = HomeSlot(board.CardAt({deck, position}), deckOfFamily, board, firstSlots);
            if (!slot) {
                return std::nullopt;
            }
            home.push_back(*slot);
        }
    }
    // Two cards with the same home are caught there, as a repeated target.
    return MinimumSwaps(home);
}

} // namespace LevelTools
