#pragma once

#include "puzzle/LevelData.h"

#include <optional>
#include <vector>

namespace Main::Scripts::GamePlay {

// A card's place: its deck and its position there (0 is the bottom, the
// deck's main card, which never moves).
struct CardPlace {
    int deck = 0;
    int position = 0;

    friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

// One move of the puzzle: the cards at the two places trade places.
struct CardSwitch {
    CardPlace first;
    CardPlace second;

    friend bool operator==(const CardSwitch&, const CardSwitch&) = default;
};

// The rules the game reads a board by, for whatever holds the board: the
// scene's decks while playing, a copy of colours for the skip's plan and the
// level tools. A Board type offers
//
//     int DeckCount() const;
//     int CardCount(int deck) const;
//     const CardColorDataList* ColorsAt(int deck, int position) const;  // nullptr: no card there
//
// The templates walk the board in place and allocate nothing, so the
// buttons may ask every frame.
namespace BoardRules {

// The colour family of the deck's main card (the first entry of its bottom
// card); none when the deck has no main card or it carries no colour.
template <class Board>
[[nodiscard]] std::optional<int> MainFamily(const Board& board, int deck) {
    if (board.CardCount(deck) == 0) return std::nullopt;
    const CardColorDataList* main = board.ColorsAt(deck, 0);
    if (main == nullptr || main->colorData.empty()) return std::nullopt;
    return main->colorData.front().mainColorID;
}

// The deck reads steps 0, 1, 2, ... of its main card's family from the
// bottom up (each card judged by its last colour entry), and no colour entry
// belongs to another family. An empty deck is complete.
template <class Board>
[[nodiscard]] bool IsFullGradient(const Board& board, int deck) {
    const int count = board.CardCount(deck);
    if (count == 0) return true;
    const std::optional<int> family = MainFamily(board, deck);
    if (!family) return false;
    for (int position = 0; position < count; ++position) {
        const CardColorDataList* colors = board.ColorsAt(deck, position);
        if (colors == nullptr || colors->colorData.empty()) return false;
        for (const CardColorData& entry : colors->colorData) {
            if (entry.mainColorID != *family) return false;
        }
        if (colors->colorData.back().colorHue != position) return false;
    }
    return true;
}

// Position of the first card with a colour entry of another family or a hue
// other than its position; 0 when every card is in place.
template <class Board>
[[nodiscard]] int FirstWrongIndex(const Board& board, int deck) {
    const std::optional<int> family = MainFamily(board, deck);
    if (!family) return 0;
    for (int position = 0; position < board.CardCount(deck); ++position) {
        const CardColorDataList* colors = board.ColorsAt(deck, position);
        if (colors == nullptr || colors->colorData.empty()) return position;
        for (const CardColorData& entry : colors->colorData) {
            if (entry.mainColorID != *family || entry.colorHue != position) return position;
        }
    }
    return 0;
}

// Whether the card carries a colour entry of exactly this family and hue.
[[nodiscard]] inline bool Carries(const CardColorDataList* colors, int family, int hue) {
    if (colors == nullptr) return false;
    for (const CardColorData& entry : colors->colorData) {
        if (entry.mainColorID == family && entry.colorHue == hue) return true;
    }
    return false;
}

// The lowest position of the deck whose card carries this family and hue.
template <class Board>
[[nodiscard]] std::optional<int> FindCard(const Board& board, int deck, int family, int hue) {
    for (int position = 0; position < board.CardCount(deck); ++position) {
        if (Carries(board.ColorsAt(deck, position), family, hue)) return position;
    }
    return std::nullopt;
}

// The switch that puts the next card on its own place, the hint's move and
// each step of the skip: among the decks that are not complete, the one with
// the lowest first wrong position (ties keep the earlier deck); the card
// there trades places with the first card, over the incomplete decks in
// order, that carries that deck's family at that step. Main cards never
// move. None when every deck is complete, or when that card is missing.
//
// Each such switch leaves every card that was in place where it is and puts
// one more on its place, so switches from it sort any board that holds each
// card it needs.
template <class Board>
[[nodiscard]] std::optional<CardSwitch> NextSortingSwitch(const Board& board) {
    std::optional<CardPlace> wrong;
    for (int deck = 0; deck < board.DeckCount(); ++deck) {
        if (IsFullGradient(board, deck)) continue;
        const int position = FirstWrongIndex(board, deck);
        if (!wrong || position < wrong->position) wrong = CardPlace{deck, position};
    }
    if (!wrong || wrong->position == 0) return std::nullopt;
    const std::optional<int> family = MainFamily(board, wrong->deck);
    if (!family) return std::nullopt;
    for (int deck = 0; deck < board.DeckCount(); ++deck) {
        if (IsFullGradient(board, deck)) continue;
        for (int position = 1; position < board.CardCount(deck); ++position) {
            const CardPlace place{deck, position};
            if (place == *wrong) continue;
            if (Carries(board.ColorsAt(deck, position), *family, wrong->position)) return CardSwitch{*wrong, place};
        }
    }
    return std::nullopt;
}

// The switch the first level's tutorial teaches. The target is the deck
// with the lowest first wrong position, every deck counted, ties keeping the
// earlier deck, starting from the first deck's card count; the taught cards
// are the card at that position and the first card, over the decks in order
// from the bottom up, that carries the target deck's family at that step.
// None when either card is missing, when the position is a main card's
// (main cards never move) or when the only such card is the first one.
template <class Board>
[[nodiscard]] std::optional<CardSwitch> TaughtSwitch(const Board& board) {
    if (board.DeckCount() == 0) return std::nullopt;
    CardPlace target{0, board.CardCount(0)};
    for (int deck = 0; deck < board.DeckCount(); ++deck) {
        const int wrong = FirstWrongIndex(board, deck);
        if (wrong < target.position) target = CardPlace{deck, wrong};
    }
    if (target.position <= 0 || target.position >= board.CardCount(target.deck)) return std::nullopt;
    if (board.ColorsAt(target.deck, target.position) == nullptr) return std::nullopt;
    const std::optional<int> family = MainFamily(board, target.deck);
    if (!family) return std::nullopt;
    for (int deck = 0; deck < board.DeckCount(); ++deck) {
        for (int position = 1; position < board.CardCount(deck); ++position) {
            const CardPlace place{deck, position};
            if (place == target) continue;
            if (Carries(board.ColorsAt(deck, position), *family, target.position)) return CardSwitch{target, place};
        }
    }
    return std::nullopt;
}

} // namespace BoardRules

// A board as colours alone, deck by deck from the bottom up: the skip plans
// on a copy of the scene's board, and the level tools check levels on it.
class ColorBoard {
public:
    explicit ColorBoard(std::vector<std::vector<CardColorDataList>> cards) : decks(std::move(cards)) {}
    // The cards as the level builder lays the level out. Decks the level
    // lists more cards for than it has stay short.
    [[nodiscard]] static ColorBoard FromLevel(const LevelData& level);
    // A copy of any board's colours; a missing card copies as a card without colour.
    template <class Board>
    [[nodiscard]] static ColorBoard Of(const Board& board) {
        std::vector<std::vector<CardColorDataList>> cards(static_cast<std::size_t>(board.DeckCount()));
        for (int deck = 0; deck < board.DeckCount(); ++deck) {
            for (int position = 0; position < board.CardCount(deck); ++position) {
                const CardColorDataList* colors = board.ColorsAt(deck, position);
                cards[static_cast<std::size_t>(deck)].push_back(colors != nullptr ? *colors : CardColorDataList{});
            }
        }
        return ColorBoard(std::move(cards));
    }

    [[nodiscard]] int DeckCount() const noexcept { return static_cast<int>(decks.size()); }
    [[nodiscard]] int CardCount(int deck) const;
    [[nodiscard]] const CardColorDataList* ColorsAt(int deck, int position) const;

    // Every deck is complete.
    [[nodiscard]] bool IsSolved() const;
    // The cards at the two places trade places.
    void Apply(const CardSwitch& move);

private:
    std::vector<std::vector<CardColorDataList>> decks;
};

// The skip's plan: the sorting switches from this board on, applied one
// after the other, at most `limit` of them. It ends early when no switch
// follows (the board is sorted, or a card it needs is missing).
[[nodiscard]] std::vector<CardSwitch> SortingSwitches(ColorBoard board, int limit);

} // namespace Main::Scripts::GamePlay
