#pragma once

#include "puzzle/LevelData.h"

#include <string>
#include <vector>

namespace Main::Scripts::GamePlay {

// One broken content rule, named by the level field it concerns in the
// level file's own spelling ("deckData.cardCount[2]").
struct LevelProblem {
    std::string field;
    std::string message;

    friend bool operator==(const LevelProblem&, const LevelProblem&) = default;
};

// Every rule the level builder relies on without checking that this level
// breaks: enough positions, card counts and offsets for its decks, enough
// cards for its card counts, at least one colour entry per card and at least
// two cards per deck. Empty when the level can be built.
[[nodiscard]] std::vector<LevelProblem> FindInvariantProblems(const LevelData& level);

} // namespace Main::Scripts::GamePlay
