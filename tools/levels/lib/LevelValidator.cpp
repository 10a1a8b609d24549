/*
 * Runs a level through a chain of checks that append messages to one shared list. ValidateLevel
 * stops after the builder's invariants if any is broken, and again after CheckIdentities, because
 * later checks look decks up by colour family and index colours by step without testing them
 * again. In between, CheckMainCards fills the map from family to deck that the card checks read.
 * CheckSkipAndHint plays the game's sorting plan on a copy of the board and then tries single
 * switches around its start and its end. ValidateBonusLevelList applies ValidateLevel to the
 * filled slots of a list and puts the slot number before its messages.
 */
#include "tools/levels/lib/LevelValidator.h"

#include "puzzle/LevelInvariants.h"
#include "tools/levels/lib/Board.h"
#include "tools/levels/lib/ColorRules.h"
#include "tools/levels/lib/LayoutRules.h"
#include "tools/levels/lib/LevelMaker.h"
#include "tools/levels/lib/StarRule.h"
#include "tools/levels/lib/SwapCount.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace LevelTools {
namespace {

using namespace Main::Scripts::GamePlay;

using Problems = std::vector<std::string>;

// The game's skip plays at most this many switches.
constexpr int kSkipSwitchLimit = 1000;

// The family and step of every card, deck by deck, for levels whose cards
// each carry one family.
struct Identity {
    // The mainColorID of the card's first colour entry.
    int family = 0;
    // The colorHue of the card's last colour entry, which is also its position in the solved deck,
    // counted from 0.
    int step = 0;
};

// Reads only the first and last colour entry of a card, so the result describes the whole card
// only once CheckIdentities has ruled out mixed families. A card needs at least one entry.
std::vector<std::vector<Identity>> ReadIdentities(const Board& board) {
    std::vector<std::vector<Identity>> identities(board.DeckCount());
    for (int d = 0; d < board.DeckCount(); ++d) {
        for (int i = 0; i < board.CardCount(d); ++i) {
            const CardColorDataList& card = board.CardAt({d, i});
            identities[d].push_back({card.colorData.front().mainColorID, card.colorData.back().colorHue});
        }
    }
    return identities;
}

// Fills deckOfFamily, which CheckCardIdentity and the search for missing steps depend on, so it
// has to run before them. A family that is claimed twice keeps its first deck.
void CheckMainCards(const Board& board, std::map<int, int>& deckOfFamily, Problems& problems) {
    for (int d = 0; d < board.DeckCount(); ++d) {
        const CardColorDataList& main = board.CardAt({d, 0});
        const int family = board.MainColorId(d);
        if (main.colorData.size() != 1 || main.colorData.front().colorHue != 0) {
            problems.push_back(DeckName(d) + ": the main card must be step 0 of colour family " +
                               std::to_string(family) + " with no other colour entry");
        }
        // emplace leaves an existing entry alone and returns it. With decks 0 and 2 both of family
        // 4, the call for deck 2 adds nothing and known->second is 0, so the message can name both
        // decks.
        const auto [known, added] = deckOfFamily.emplace(family, d);
        if (!added) {
            problems.push_back(DeckName(known->second) + " and " + DeckName(d) + " share colour family " +
                               std::to_string(family));
        }
    }
}

// Reports at most one problem for a card and returns at the first. A card turned away before the
// last test never enters `seen`, so the step it should have filled can be reported as missing as
// well.
void CheckCardIdentity(const Board& board, int d, int i, const std::map<int, int>& deckOfFamily,
                       std::set<std::pair<int, int>>& seen, Problems& problems) {
    const CardColorDataList& card = board.CardAt({d, i});
    const int family = card.colorData.front().mainColorID;
    const int step = card.colorData.back().colorHue;
    for (const CardColorData& entry : card.colorData) {
        if (entry.mainColorID != family) {
            problems.push_back(CardName(d, i) + ": mixes colour families, so it fits no deck");
            return;
        }
    }
    const auto home = deckOfFamily.find(family);
    if (home == deckOfFamily.end()) {
        problems.push_back(CardName(d, i) + ": colour family " + std::to_string(family) + " names no deck");
        return;
    }
    // Steps count from 0, so a home deck of 4 cards takes steps 0 to 3 and step 4 is refused. The
    // size that matters is that of the family's own deck, not of deck d where the card lies now.
    if (step < 0 || step >= board.CardCount(home->second)) {
        problems.push_back(CardName(d, i) + ": step " + std::to_string(step) + " does not fit " +
                           DeckName(home->second) + " of " + std::to_string(board.CardCount(home->second)) +
                           " cards");
        return;
    }
    if (!seen.emplace(family, step).second) {
        problems.push_back(CardName(d, i) + ": step " + std::to_string(step) + " of colour family " +
                           std::to_string(family) + " appears twice");
    }
}

// Every step of every family exactly once, the main cards at home. Returns
// false when the cards' identities are too broken to check anything that
// depends on them.
bool CheckIdentities(const LevelData& level, const Board& board, Problems& problems) {
    // The list may already hold layout messages, so the result compares sizes instead of asking
    // whether the list is empty.
    const std::size_t before = problems.size();
    std::map<int, int> deckOfFamily;
    CheckMainCards(board, deckOfFamily, problems);
    std::set<std::pair<int, int>> seen;
    for (int d = 0; d < board.DeckCount(); ++d) {
        for (int i = 0; i < board.CardCount(d); ++i) {
            CheckCardIdentity(board, d, i, deckOfFamily, seen, problems);
        }
    }
    // Finds the gaps that the card checks can't see. In a deck of 3 whose family shows steps 0, 1
    // and 1, the second 1 is reported as appearing twice and step 2 as missing here.
    for (const auto& [family, deck] : deckOfFamily) {
        for (int step = 0; step < board.CardCount(deck); ++step) {
            if (!seen.contains({family, step})) {
                problems.push_back("step " + std::to_string(step) + " of colour family " + std::to_string(family) +
                                   " is missing");
            }
        }
        // deckTexture is indexed by family, not by deck: a level with two decks of families 0 and
        // 5 needs at least 6 entries.
        if (family < 0 || family >= static_cast<int>(level.deckData.deckTexture.size())) {
            problems.push_back("deckData.deckTexture: no texture for colour family " + std::to_string(family));
        }
    }
    return problems.size() == before;
}

// The game falls back to its first material for a name it does not know,
// so a misspelt name would silently show the wrong table.
void CheckTable(const LevelData& level, Problems& problems) {
    const std::string& name = level.tableData.tableMaterialID;
    if (std::find(kTableMaterials.begin(), kTableMaterials.end(), name) != kTableMaterials.end()) return;
    std::string known;
    for (const std::string_view material : kTableMaterials) known += (known.empty() ? "" : ", ") + std::string(material);
    problems.push_back("tableData.tableMaterialID: \"" + name + "\" is no table material (" + known + ")");
}

// Looks at the board as dealt, before any switch, and reports every deck that is already in order.
void CheckStart(const Board& board, Problems& problems) {
    for (int d = 0; d < board.DeckCount(); ++d) {
        if (board.IsFullGradient(d)) {
            problems.push_back(DeckName(d) + " is complete at the start: it is never announced, so the level "
                                              "cannot be won");
        }
    }
}

void CheckCount(const char* field, int stored, int expected, Problems& problems) {
    if (stored != expected) {
        problems.push_back(std::string(field) + " is " + std::to_string(stored) + ", the star rule gives " +
                           std::to_string(expected));
    }
}

// The thresholds are held against the computed minimum and not the stored one, so a wrong
// minMoveCount doesn't hide or cause further messages. For a minimum of 8 the slack is 6, which
// gives a limit of 14 and thresholds 4, 2 and 0. The fallback to 0 doesn't come into play after
// CheckIdentities has passed, since every card then has its own home.
void CheckMoves(const LevelData& level, Problems& problems) {
    const int minimum = MinimumSwaps(level).value_or(0);
    if (level.minMoveCount != minimum) {
        problems.push_back("minMoveCount is " + std::to_string(level.minMoveCount) + " but the level takes " +
                           std::to_string(minimum) + " switches");
    }
    const StarThresholds stars = StarThresholdsFor(minimum);
    CheckCount("maxStarCount", level.maxStarCount, stars.maxStarCount, problems);
    CheckCount("threeStarCount", level.threeStarCount, stars.threeStarCount, problems);
    CheckCount("twoStarCount", level.twoStarCount, stars.twoStarCount, problems);
    CheckCount("oneStarCount", level.oneStarCount, stars.oneStarCount, problems);
}

// Plays the switch the tutorial would teach on a copy of the board. One switch has to finish the
// level, so a level that needs two or more fails here.
void CheckTutorial(const Board& board, Problems& problems) {
    const auto pair = board.TutorialSwitch();
    if (!pair) {
        problems.push_back("the tutorial finds no switch to teach");
        return;
    }
    Board after = board;
    after.Swap(pair->first, pair->second);
    if (!after.IsSolved()) {
        problems.push_back("the tutorial's switch of " + CardName(pair->first.deck, pair->first.position) + " and " +
                           CardName(pair->second.deck, pair->second.position) + " does not solve the level");
    }
}


// The decks the board leaves unsorted, by name.
std::string UnsortedDecks(const ColorBoard& board) {
    std::string names;
    for (int d = 0; d < board.DeckCount(); ++d) {
        // Decks that are in order are passed over before the separator is added, so the commas
        // fall only between names that are listed.
        if (BoardRules::IsFullGradient(board, d)) continue;
        names += (names.empty() ? "" : ", ") + DeckName(d);
    }
    return names;
}

// The first position one switch of two movable cards away from `from` that
// is not solved and where the hint offers nothing; none when there is none.
std::optional<CardSwitch> HintlessSwitchFrom(const ColorBoard& from) {
    // Visits each pair of movable cards once. Positions start at 1 because the main card at 0
    // stays where it is, and the second deck starts at d1 because switching A with B is the same
    // as B with A. Two decks of three cards have 4 movable cards and so 6 pairs.
    for (int d1 = 0; d1 < from.DeckCount(); ++d1) {
        for (int p1 = 1; p1 < from.CardCount(d1); ++p1) {
            for (int d2 = d1; d2 < from.DeckCount(); ++d2) {
                // Within one deck the second card starts after the first, which also keeps a card
                // from being paired with itself; in a later deck it starts at 1.
                for (int p2 = d2 == d1 ? p1 + 1 : 1; p2 < from.CardCount(d2); ++p2) {
                    const CardSwitch move{{d1, p1}, {d2, p2}};
                    // A fresh copy for each pair, so that every tried position is exactly one
                    // switch away from `from`.
                    ColorBoard after = from;
                    after.Apply(move);
                    // A solved position needs no hint, so it doesn't count as a failure.
                    if (!after.IsSolved() && !BoardRules::NextSortingSwitch(after)) return move;
                }
            }
        }
    }
    return std::nullopt;
}

// The skip and the hint read the level by the game's rules. The skip's plan
// must sort it, with a hint at every step of the way; and the hint must
// offer a move one switch away from the start and one switch before the win.
void CheckSkipAndHint(const Board& level, Problems& problems) {
    const ColorBoard start = ColorBoard::Of(level);
    ColorBoard skipped = start;
    // The plan is worked out once from `start`, which stays unchanged, while its steps are applied
    // to `skipped`. If the plan ends early or reaches the limit, `skipped` is left unsolved and
    // the next test reports it.
    for (const CardSwitch& step : SortingSwitches(start, kSkipSwitchLimit)) skipped.Apply(step);
    // The last check below uses `skipped` as the won position, so it makes sense only if the plan
    // really sorted the board.
    if (!skipped.IsSolved()) {
        problems.push_back("the skip leaves " + UnsortedDecks(skipped) + " unsorted (the hint runs out on the way)");
        return;
    }
    if (const auto move = HintlessSwitchFrom(start)) {
        problems.push_back("no hint after switching " + CardName(move->first.deck, move->first.position) + " and " +
                           CardName(move->second.deck, move->second.position) + " at the start");
    }
    // `skipped` is solved by now, and undoing a switch is the same switch again. Every position
    // one switch away from it is therefore one switch before the win.
    if (const auto move = HintlessSwitchFrom(skipped)) {
        problems.push_back("no hint one switch before the win, with " + CardName(move->first.deck, move->first.position) +
                           " and " + CardName(move->second.deck, move->second.position) + " switched");
    }
}


// Sorts the card colours from the order they lie on the board into the order of family and step
// that CheckColorRules takes. It relies on CheckIdentities: an unknown family would make `at`
// throw, and a step past its deck's end would write outside `steps`.
void CheckColors(const LevelData& level, const std::vector<std::vector<Identity>>& identities, Problems& problems) {
    std::vector<FamilyColors> families;
    std::map<int, std::size_t> familyIndex;
    // The first card of a deck is its main card, so its family names the deck and the deck's size
    // gives the number of steps. All families must have their room before any colour is placed,
    // because a card may lie in another family's deck.
    for (std::size_t d = 0; d < identities.size(); ++d) {
        familyIndex[identities[d].front().family] = families.size();
        families.push_back({identities[d].front().family, std::vector<Engine::Color>(identities[d].size())});
    }
    // Runs on across the decks, since cardColors is one flat list, deck by deck. With decks of 3
    // and 4 cards, the first card of the second deck reads cardColors[3].
    std::size_t card = 0;
    for (const auto& deck : identities) {
        for (const Identity& identity : deck) {
            families[familyIndex.at(identity.family)].steps[identity.step] = level.cardData.cardColors[card++];
        }
    }
    for (std::string& problem : CheckColorRules(families)) {
        problems.push_back(std::move(problem));
    }
}

} // namespace

std::vector<std::string> ValidateLevel(const LevelData& level, const ValidationOptions& options) {
    Problems problems;
    for (const LevelProblem& problem : FindInvariantProblems(level)) {
        problems.push_back(problem.field + ": " + problem.message);
    }
    // Everything below builds on a level that keeps the invariants, so their messages are returned
    // alone.
    if (!problems.empty()) {
        return problems;
    }
    const Board board(level);
    // The layout doesn't depend on which card lies where, so its problems are reported even when
    // the identities turn out broken.
    for (std::string& problem : CheckLayoutRules(level)) {
        problems.push_back(std::move(problem));
    }
    // CheckMoves and CheckColors need one home for every card. With broken identities they would
    // give misleading messages or index out of range.
    if (!CheckIdentities(level, board, problems)) {
        return problems;
    }
    CheckStart(board, problems);
    CheckSkipAndHint(board, problems);
    CheckTable(level, problems);
    CheckMoves(level, problems);
    if (options.tutorialLevel) {
        CheckTutorial(board, problems);
    }
    // The identities are read only here, after CheckIdentities has shown that the first and last
    // colour entries speak for the whole card.
    CheckColors(level, ReadIdentities(board), problems);
    return problems;
}

std::vector<std::string> ValidateBonusLevelList(const BonusLevelList& list) {
    Problems problems;
    // A wrong number of slots is reported, but the levels that are there are still checked.
    if (list.levels.size() != static_cast<std::size_t>(kBonusLevelsPerList)) {
        problems.push_back("levels: " + std::to_string(list.levels.size()) + " slots, but a bonus list holds one per bonus prompt (" +
                           std::to_string(kBonusLevelsPerList) + ")");
    }
    for (std::size_t slot = 0; slot < list.levels.size(); ++slot) {
        // An empty slot is allowed and produces no message.
        if (!list.levels[slot]) {
            continue;
        }
        // Uses the default options, so the tutorial rule isn't applied to bonus levels.
        for (const std::string& problem : ValidateLevel(*list.levels[slot])) {
            problems.push_back("levels[" + std::to_string(slot) + "]: " + problem);
        }
    }
    return problems;
}

} // namespace LevelTools
