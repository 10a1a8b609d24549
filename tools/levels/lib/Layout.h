#pragma once

#include "puzzle/LevelData.h"

#include <span>

namespace LevelTools {

// One deck to lay out: how many cards it holds and which way it runs.
struct DeckShape {
    int cards = 0;
    bool horizontal = false;
};

// Free space between successive rows of decks.
inline constexpr float kRowGap = 0.35f;
// The widest gap left between neighbouring vertical decks.
inline constexpr float kMaxDeckGap = 1.0f;
// Vertical decks stand side by side in one row; more do not fit with room between them.
inline constexpr int kMaxVerticalDecks = 5;
// How far every deck slides toward the player (-z) when the level starts,
// as if dealt onto the table.
inline constexpr float kStartSlide = 0.3f;
// How far a completed deck, gathered on its main card, moves back (+z):
// it settles away from the decks still being sorted.
inline constexpr float kLevelEndSetBack = 0.2f;

// Where a deck's pin rests, relative to its main card's rest position: on
// the part of the main card that the next card leaves uncovered, as if the
// pin held the card that never moves.
inline constexpr float kPinOnVerticalCardX = 0.3f;
inline constexpr float kPinOnVerticalCardZ = 0.45f;
inline constexpr float kPinOnHorizontalCardX = 0.25f;
inline constexpr float kPinOnHorizontalCardZ = 0.4f;

// Lays the decks out, in the given order, inside the play area: each
// horizontal deck in a row of its own at the top (main cards alternately on
// the left and on the right, cards running toward the middle), then the
// vertical decks side by side in one row below, main cards at the top and
// cards running toward the player; the whole is centred. Fills the level's
// deck count, positions, card counts, deck offsets and pin offsets. Returns
// false, leaving the level unchanged, when the decks do not fit with every
// card step at least kMinCardStep and gaps of at least kMinDeckGap.
[[nodiscard]] bool LayOutDecks(std::span<const DeckShape> shapes, Main::Scripts::GamePlay::LevelData& level);

} // namespace LevelTools
