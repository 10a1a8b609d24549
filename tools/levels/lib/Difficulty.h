#pragma once

namespace LevelTools {

// What a difficulty asks of a generated level.
struct DifficultyShape {
    int decks = 0;
    // Cards per deck, drawn for each deck from minCards to maxCards.
    int minCards = 0;
    int maxCards = 0;
    // Horizontal decks, drawn from minHorizontal to maxHorizontal.
    int minHorizontal = 0;
    int maxHorizontal = 0;
    // Switches away from solved the scramble is made of; 0 scrambles fully.
    int scrambleSwitches = 0;
};

inline constexpr int kMinDifficulty = 1;
inline constexpr int kMaxDifficulty = 13;

// The shape of a difficulty from kMinDifficulty (2 decks of 3 cards, one
// switch from solved) to kMaxDifficulty (7 decks of 7 cards, two of them
// horizontal, fully scrambled). Throws std::out_of_range outside.
[[nodiscard]] const DifficultyShape& ShapeForDifficulty(int difficulty);

} // namespace LevelTools
