/*
 * Checks generation as a pure function of seed and difficulty. The same pair must give the same
 * file text, and over a run of seeds the levels of every difficulty must pass the validator and
 * match that difficulty's shape. Further tests look at both ends of the scale, at bonus lists, and
 * at reading the written text back with the game's own parser. Most failure messages name the
 * difficulty, so a failing level can be generated again.
 */
#include "tools/levels/lib/LevelMaker.h"

#include "puzzle/LevelLoader.h"
#include "tools/levels/lib/Board.h"
#include "tools/levels/lib/Difficulty.h"
#include "tools/levels/lib/LevelValidator.h"
#include "tools/levels/lib/LevelWriter.h"

#include <gtest/gtest.h>

#include <set>

namespace LevelTools {
namespace {

using Main::Scripts::GamePlay::LevelData;

// The shape test needs both the fewest and the most horizontal decks to turn up within these
// seeds, so lowering this number can make it fail.
constexpr int kSeedsPerDifficulty = 30;

int HorizontalDecks(const LevelData& level) {
    int count = 0;
    for (const auto& offsets : level.deckOffsetData) {
        count += offsets.isHorizontal ? 1 : 0;
    }
    return count;
}

TEST(LevelMaker, SameSeedGivesTheSameBytes) {
    for (const int difficulty : {1, 6, 13}) {
        // Both sides are generated anew, so state kept from one call to the next would show as a
        // difference.
        EXPECT_EQ(LevelToJson(GenerateLevel(77, difficulty)), LevelToJson(GenerateLevel(77, difficulty)));
    }
    EXPECT_NE(LevelToJson(GenerateLevel(77, 6)), LevelToJson(GenerateLevel(78, 6)));
}

TEST(LevelMaker, GeneratedLevelsPassValidationAtEveryDifficulty) {
    for (int difficulty = kMinDifficulty; difficulty <= kMaxDifficulty; ++difficulty) {
        for (std::uint32_t seed = 0; seed < kSeedsPerDifficulty; ++seed) {
            const LevelData level = GenerateLevel(seed, difficulty);
            // Only difficulty 1 is held to the extra rule that the taught switch solves the level.
            const std::vector<std::string> problems = ValidateLevel(level, {.tutorialLevel = difficulty == 1});
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(problems.empty()) << "difficulty " << difficulty << " seed " << seed << ": "
                                          << problems.front();
        }
    }
}

TEST(LevelMaker, LevelsHaveTheShapeOfTheirDifficulty) {
    for (int difficulty = kMinDifficulty; difficulty <= kMaxDifficulty; ++difficulty) {
        const DifficultyShape& shape = ShapeForDifficulty(difficulty);
        std::set<int> horizontalSeen;
        for (std::uint32_t seed = 0; seed < kSeedsPerDifficulty; ++seed) {
            const LevelData level = GenerateLevel(seed, difficulty);
            ASSERT_EQ(level.deckData.deckCount, shape.decks);
            for (const int cards : level.deckData.cardCount) {
                EXPECT_GE(cards, shape.minCards);
                EXPECT_LE(cards, shape.maxCards);
            }
            horizontalSeen.insert(HorizontalDecks(level));
            // Only a positive value promises an exact minimum; with 0 the count is left unchecked
            // here.
            if (shape.scrambleSwitches > 0) {
                EXPECT_EQ(level.minMoveCount, shape.scrambleSwitches);
            }
        }
        // The set is ordered, so its ends are the smallest and largest counts met. Equality
        // demands that both extremes really occur, not merely that the counts stay within them.
        EXPECT_EQ(*horizontalSeen.begin(), shape.minHorizontal) << difficulty;
        EXPECT_EQ(*horizontalSeen.rbegin(), shape.maxHorizontal) << difficulty;
    }
}

TEST(LevelMaker, HardestLevelsFullyScrambleSixOrMoreDecksOfSeven) {
    const LevelData level = GenerateLevel(5, kMaxDifficulty);
    EXPECT_GE(level.deckData.deckCount, 6);
    for (const int cards : level.deckData.cardCount) {
        EXPECT_EQ(cards, 7);
    }
    // A full shuffle leaves few cards at home: far more switches than decks.
    EXPECT_GT(level.minMoveCount, 30);
}

TEST(LevelMaker, EasiestLevelIsTheTutorialsOneSwitch) {
    for (std::uint32_t seed = 0; seed < kSeedsPerDifficulty; ++seed) {
        const LevelData level = GenerateLevel(seed, kMinDifficulty);
        Board board(level);
        const auto pair = board.TutorialSwitch();
        // Fatal, because the pair is dereferenced below.
        ASSERT_TRUE(pair.has_value());
        // The two cards lie in different decks, so both decks start incomplete.
        EXPECT_NE(pair->first.deck, pair->second.deck);
        board.Swap(pair->first, pair->second);
        EXPECT_TRUE(board.IsSolved());
    }
}

TEST(LevelMaker, LevelsReadBackFromTheirFilesExactly) {
    for (const int difficulty : {1, 4, 9, 13}) {
        const LevelData level = GenerateLevel(11, difficulty);
        // The writer keeps at most four decimals, so exact equality also requires that the
        // generated positions and offsets survive that rounding.
        EXPECT_EQ(Main::Scripts::GamePlay::ParseLevel(LevelToJson(level), "generated"), level) << difficulty;
    }
}

TEST(LevelMaker, BonusListHasOneLevelPerPrompt) {
    const auto list = GenerateBonusLevelList(300, 5);
    ASSERT_EQ(list.levels.size(), static_cast<std::size_t>(Main::Scripts::GamePlay::kBonusLevelsPerList));
    // Each slot's seed is the list's seed plus the slot's index: 300 + 2 gives 302.
    EXPECT_EQ(*list.levels[2], GenerateLevel(302, 5));
    EXPECT_TRUE(ValidateBonusLevelList(list).empty());
    EXPECT_EQ(Main::Scripts::GamePlay::ParseBonusLevelList(BonusLevelListToJson(list), "generated"), list);
}

TEST(LevelMaker, UnknownDifficultyIsRefused) {
    // Zero and one past the maximum lie just outside the accepted range; the cast discards a
    // result that is not wanted.
    EXPECT_THROW((void)GenerateLevel(1, 0), std::out_of_range);
    EXPECT_THROW((void)GenerateLevel(1, kMaxDifficulty + 1), std::out_of_range);
}

} // namespace
} // namespace LevelTools
