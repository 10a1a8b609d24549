/*
 * Compares the lengths of a level's lists with the counts that the level itself declares, and
 * collects each mismatch as a field name and a message. The declared deck count sets how many
 * positions, card counts and offsets are wanted, and the sum of the card counts sets how many card
 * entries are wanted. Checking goes on after a problem, so one call can report several, in the
 * order of the checks.
 */
#include "puzzle/LevelInvariants.h"

#include <algorithm>
#include <cstddef>

namespace Main::Scripts::GamePlay {
namespace {

std::string EntriesFor(std::size_t entries, long long wanted, const char* what) {
    return std::to_string(entries) + " entries for " + std::to_string(wanted) + " " + what;
}

void CheckListLength(std::vector<LevelProblem>& problems, const char* field, std::size_t entries, long long wanted,
                     const char* what) {
    // Only a shortage is a problem: 5 entries for 4 decks pass, 3 entries for 4 decks do not.
    if (static_cast<long long>(entries) < wanted) {
        problems.push_back({field, EntriesFor(entries, wanted, what)});
    }
}

} // namespace

std::vector<LevelProblem> FindInvariantProblems(const LevelData& level) {
    std::vector<LevelProblem> problems;
    const DeckData& decks = level.deckData;
    if (decks.deckCount < 1) {
        problems.push_back({"deckData.deckCount",
                            "a level needs at least one deck (found " + std::to_string(decks.deckCount) + ")"});
    }
    // A negative count becomes 0 here; cast to size_t as it stands, it would turn into a huge
    // number of decks.
    const long long deckCount = std::max(decks.deckCount, 0);
    CheckListLength(problems, "deckData.deckPositions", decks.deckPositions.size(), deckCount, "decks");
    CheckListLength(problems, "deckData.cardCount", decks.cardCount.size(), deckCount, "decks");
    CheckListLength(problems, "deckOffsetData", level.deckOffsetData.size(), deckCount, "decks");

    // The loop stops at the shorter of the two, so a cardCount list already reported as too short
    // is not read past its end.
    const std::size_t countedDecks = std::min(static_cast<std::size_t>(deckCount), decks.cardCount.size());
    long long cardTotal = 0;
    for (std::size_t d = 0; d < countedDecks; ++d) {
        const int cards = decks.cardCount[d];
        // A deck's main card never moves, so a single card could never be sorted
        // by a move, and the completion animation gathers the card at position 1.
        if (cards < 2) {
            problems.push_back({"deckData.cardCount[" + std::to_string(d) + "]",
                                "a deck needs at least 2 cards (found " + std::to_string(cards) + ")"});
        }
        // A negative count adds nothing, so it cannot hide a shortage: counts 3, -2 and 4 want 7
        // cards, not 5.
        cardTotal += std::max(cards, 0);
    }
    CheckListLength(problems, "cardData.cardColorDataList", level.cardData.cardColorDataList.size(), cardTotal,
                    "cards");
    CheckListLength(problems, "cardData.cardColors", level.cardData.cardColors.size(), cardTotal, "cards");

    const auto& identities = level.cardData.cardColorDataList;
    for (std::size_t i = 0; i < identities.size(); ++i) {
        if (identities[i].colorData.empty()) {
            problems.push_back({"cardData.cardColorDataList[" + std::to_string(i) + "].colorData",
                                "a card needs at least one colour entry"});
        }
    }
    return problems;
}

} // namespace Main::Scripts::GamePlay
