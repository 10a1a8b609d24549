#pragma once

#include "puzzle/LevelData.h"

#include <string>
#include <vector>

namespace LevelTools {

// Checks a level's layout on the table: every card at rest inside the play
// area with a tappable band, stacked cards never cutting into each other,
// every card on screen before the start, while its deck is opened and at the
// level's end, decks apart at rest and at the end, an opened deck never
// covering a neighbour, and every pin on screen and off the other decks.
// The level must keep its content invariants. One message per problem.
[[nodiscard]] std::vector<std::string> CheckLayoutRules(const Main::Scripts::GamePlay::LevelData& level);

// How a level's messages name a deck and a card.
[[nodiscard]] std::string DeckName(int deck);
[[nodiscard]] std::string CardName(int deck, int position);

} // namespace LevelTools
