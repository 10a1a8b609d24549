/*
 * Shows that the validator reports each kind of fault, by breaking one thing at a time in a level
 * that passes. A FaultCase pairs a change with part of the message it must bring; the
 * parameterized test checks the untouched level first, applies the change, and looks for that text
 * among the problems. Other problems may be reported too, since one change can break several
 * rules. Separate tests cover the tutorial rule and bonus lists, where a slot may be empty but the
 * number of slots is fixed.
 */
#include "tools/levels/lib/LevelValidator.h"

#include "tests/support/CaseNames.h"
#include "tools/levels/lib/LevelMaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace LevelTools {
namespace {

using Main::Scripts::GamePlay::LevelData;
using testing::Contains;
using testing::HasSubstr;

// A valid level of four decks of four or five cards.
LevelData ValidLevel() { return GenerateLevel(21, 5); }

// The global index of a deck's card.
int CardIndex(const LevelData& level, int deck, int position) {
    // Cards are stored deck after deck in one list, so the cards of all earlier decks are skipped.
    // With 4 cards in deck 0, card 1 of deck 1 has index 4 + 1 = 5.
    int index = position;
    for (int d = 0; d < deck; ++d) {
        index += level.deckData.cardCount[d];
    }
    return index;
}

// Puts the cards of deck 0 in order, taking each right card from wherever it lies.
void SortFirstDeck(LevelData& level) {
    auto& cards = level.cardData.cardColorDataList;
    auto& colors = level.cardData.cardColors;
    // Starts at 1 because the main card already lies at index 0. Deck 0 comes first in the list,
    // so a position in it is also the global index.
    for (int position = 1; position < level.deckData.cardCount[0]; ++position) {
        // Searching from the current position on leaves the cards already placed alone; a card
        // that is already right is swapped with itself.
        for (std::size_t g = position; g < cards.size(); ++g) {
            // Family 0 belongs to deck 0, and the hue is the card's step within the family.
            if (cards[g].colorData[0].mainColorID == 0 && cards[g].colorData[0].colorHue == position) {
                std::swap(cards[position], cards[g]);
                // The colours are a parallel list, so they must move with their cards, or each
                // card would end up with another's paint.
                std::swap(colors[position], colors[g]);
            }
        }
    }
}

struct FaultCase {
    const char* what;
    // Edits the level in place. A std::function takes a named helper such as SortFirstDeck as well
    // as the lambdas.
    std::function<void(LevelData&)> change;
    // A part of the expected message, matched as a substring, so wording and numbers around it are
    // free to differ.
    const char* message;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class LevelFault : public testing::TestWithParam<FaultCase> {};

TEST_P(LevelFault, IsReported) {
    LevelData level = ValidLevel();
    // Without this check, a problem already present in the level could satisfy the expectation
    // below and hide that the change went unreported.
    ASSERT_THAT(ValidateLevel(level), testing::IsEmpty());
    GetParam().change(level);
    EXPECT_THAT(ValidateLevel(level), Contains(HasSubstr(GetParam().message))) << GetParam().what;
}

// The indexes and messages rest on what ValidLevel returns. Its four decks make families 0 to 3,
// so family 6 has no deck, and dropping the last texture leaves family 3 without one. Its decks
// hold four or five cards, so the last step is 3 or 4 and step 9 fits none. Another seed or
// difficulty there can invalidate these cases.
INSTANTIATE_TEST_SUITE_P(
    LevelValidator, LevelFault,
    testing::Values(
        FaultCase{"a broken invariant", [](LevelData& l) { l.deckData.deckCount = 9; },
                  "deckData.deckPositions: 4 entries for 9 decks"},
        FaultCase{"a deck complete at the start", SortFirstDeck, "deck 0 is complete at the start"},
        FaultCase{"a wrong minimum", [](LevelData& l) { l.minMoveCount += 1; }, "minMoveCount is"},
        FaultCase{"a move limit off the rule", [](LevelData& l) { l.maxStarCount = 3; },
                  "maxStarCount is 3, the star rule gives"},
        FaultCase{"a star threshold off the rule", [](LevelData& l) { l.oneStarCount = 2; },
                  "oneStarCount is 2, the star rule gives 0"},
        FaultCase{"a duplicated step",
                  [](LevelData& l) { l.cardData.cardColorDataList[CardIndex(l, 1, 1)] = {{{2, 2}}}; },
                  "appears twice"},
        FaultCase{"a step past its deck",
                  [](LevelData& l) { l.cardData.cardColorDataList[CardIndex(l, 1, 1)] = {{{2, 9}}}; },
                  "step 9 does not fit deck 2"},
        FaultCase{"a family without a deck",
                  [](LevelData& l) { l.cardData.cardColorDataList[CardIndex(l, 2, 1)] = {{{6, 1}}}; },
                  "colour family 6 names no deck"},
        FaultCase{"a card the skip cannot place",
                  [](LevelData& l) {
                      // The step-1 card of family 0 also carries a stray step, so it never reads as in place.
                      for (auto& card : l.cardData.cardColorDataList) {
                          if (card.colorData.front().mainColorID == 0 && card.colorData.front().colorHue == 1) {
                              // The stray entry goes in front because a card's home is read from
                              // its last entry, which stays {0, 1}. The insert grows the card's
                              // own list, not the one being looped over, so the loop remains
                              // valid.
                              card.colorData.insert(card.colorData.begin(), {0, 9});
                          }
                      }
                  },
                  "the skip leaves deck 0"},
        FaultCase{"a moved main card",
                  [](LevelData& l) { std::swap(l.cardData.cardColorDataList[0], l.cardData.cardColorDataList[1]); },
                  "deck 0: the main card must be step 0"},
        FaultCase{"a missing texture", [](LevelData& l) { l.deckData.deckTexture.pop_back(); },
                  "no texture for colour family 3"},
        FaultCase{"an unknown table material", [](LevelData& l) { l.tableData.tableMaterialID = "TableMarble"; },
                  "tableData.tableMaterialID: \"TableMarble\" is no table material (TableWood, TableFelt, TableSlate)"},
        FaultCase{"overlapping decks",
                  [](LevelData& l) { l.deckData.deckPositions[1] = l.deckData.deckPositions[0]; },
                  "deck 0 and deck 1 at rest are"},
        FaultCase{"a deck past the edge", [](LevelData& l) { l.deckData.deckPositions[3].x = 3.0f; },
                  "at rest leaves the play area"},
        FaultCase{"a deck under the buttons", [](LevelData& l) { l.deckData.deckPositions[2].z -= 2.0f; },
                  "at rest leaves the play area"},
        FaultCase{"cards too close to tap",
                  [](LevelData& l) { l.deckOffsetData[2].zSpreadOffset = -0.3f; },
                  "deck 2: cards step 0.3 along the deck, less than the tappable band 0.5"},
        FaultCase{"cards cutting into each other", [](LevelData& l) { l.deckOffsetData[0].ySpreadOffset = 0.02f; },
                  "lets stacked cards cut into each other"},
        FaultCase{"a completed deck leaving the screen",
                  [](LevelData& l) { l.deckOffsetData[1].zLevelEndOffset = 6.0f; },
                  "at the level's end leaves the screen"},
        FaultCase{"a pin off screen", [](LevelData& l) { l.pinOffsetVer.x = 9.0f; }, "the pin rests off screen"},
        FaultCase{"a pin on the neighbour", [](LevelData& l) { l.pinOffsetVer.x = 1.5f; }, "the pin rests on deck"},
        FaultCase{"a family painted flat",
                  [](LevelData& l) {
                      // These indexes are the places of deck 0, so each card lying there takes the
                      // main card's colour, whatever its own family.
                      for (int i = 1; i < l.deckData.cardCount[0]; ++i) {
                          l.cardData.cardColors[i] = l.cardData.cardColors[0];
                      }
                  },
                  "apart in normal vision"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return TestSupport::CaseName(info.param.what); });

TEST(LevelValidator, TutorialLevelMustBeSolvedByTheTaughtSwitch) {
    const LevelData firstLevel = GenerateLevel(3, 1);
    EXPECT_THAT(ValidateLevel(firstLevel, {.tutorialLevel = true}), testing::IsEmpty());

    const LevelData longer = GenerateLevel(3, 2);
    // The level is valid by the ordinary rules, so the failure below comes from the tutorial
    // option alone.
    EXPECT_THAT(ValidateLevel(longer), testing::IsEmpty());
    EXPECT_THAT(ValidateLevel(longer, {.tutorialLevel = true}), Contains(HasSubstr("does not solve the level")));
}

TEST(LevelValidator, BonusListNeedsOneSlotPerPrompt) {
    Main::Scripts::GamePlay::BonusLevelList list = GenerateBonusLevelList(40, 3);
    EXPECT_THAT(ValidateBonusLevelList(list), testing::IsEmpty());

    // An empty slot is allowed and still counts as a slot, so the list keeps its full number.
    list.levels[4].reset();
    EXPECT_THAT(ValidateBonusLevelList(list), testing::IsEmpty());

    list.levels.pop_back();
    // Slot 1 still holds a level, since only slot 4 was emptied. Putting both faults in one list
    // shows that a wrong slot count does not stop the levels themselves from being checked, and
    // that their problems carry the slot's name.
    list.levels[1]->minMoveCount = 99;
    const std::vector<std::string> problems = ValidateBonusLevelList(list);
    EXPECT_THAT(problems, Contains(HasSubstr("levels: 5 slots, but a bonus list holds one per bonus prompt (6)")));
    EXPECT_THAT(problems, Contains(HasSubstr("levels[1]: minMoveCount is 99")));
}

} // namespace
} // namespace LevelTools
