#include "tools/levels/lib/Difficulty.h"

#include <array>
#include <stdexcept>
#include <string>

namespace LevelTools {
namespace {

// Rows are difficulties 1 to 13. The first three scramble by a fixed number
// of switches so that the first levels stay short; from 4 on every card is
// shuffled. At most five decks are vertical: that is as many as fit side by
// side with room to tap between them.
constexpr std::array<DifficultyShape, kMaxDifficulty> kShapes = {{
    {2, 3, 3, 0, 0, 1},
    {2, 4, 4, 0, 0, 3},
    {3, 4, 4, 0, 0, 5},
    {3, 4, 5, 0, 1, 0},
    {4, 4, 5, 0, 1, 0},
    {4, 5, 6, 0, 1, 0},
    {5, 5, 5, 1, 1, 0},
    {5, 5, 6, 1, 2, 0},
    {5, 6, 7, 1, 2, 0},
    {6, 6, 6, 1, 2, 0},
    {6, 6, 7, 2, 2, 0},
    {6, 7, 7, 2, 2, 0},
    {7, 7, 7, 2, 2, 0},
}};

} // namespace

const DifficultyShape& ShapeForDifficulty(int difficulty) {
    if (difficulty < kMinDifficulty || difficulty > kMaxDifficulty) {
        throw std::out_of_range("difficulty " + std::to_string(difficulty) + " is not in " +
                                std::to_string(kMinDifficulty) + ".." + std::to_string(kMaxDifficulty));
    }
    return kShapes[difficulty - kMinDifficulty];
}

} // namespace LevelTools
