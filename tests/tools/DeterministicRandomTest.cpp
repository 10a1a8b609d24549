/*
 * Pins down the seeded generator: one exact draw, equal sequences from equal seeds, even coverage
 * of a range with both ends included, the extreme ranges, and a shuffle that only reorders. Each
 * test builds its own generator from a fixed seed, so even the statistical checks do not vary from
 * run to run.
 */
#include "tools/levels/lib/DeterministicRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace LevelTools {
namespace {

TEST(DeterministicRandom, FirstDrawOfTheDefaultSeedIsPinned) {
    // The Mersenne Twister's first output for seed 5489 is fixed by the C++
    // standard (3499211612); a range of 2^31 keeps its low 31 bits.
    DeterministicRandom random(5489);
    // The first literal does not fit a 32-bit int, so the subtraction is done in a wider type; the
    // expected draw is 1351727964.
    EXPECT_EQ(random.UniformInt(0, INT_MAX), 3499211612 - 2147483648);
}

TEST(DeterministicRandom, SameSeedSameDraws) {
    DeterministicRandom first(42);
    DeterministicRandom second(42);
    DeterministicRandom other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int value = first.UniformInt(-5, 1000);
        EXPECT_EQ(value, second.UniformInt(-5, 1000));
        // Once a draw has differed, the short circuit stops drawing from the third generator; one
        // difference is enough.
        differs = differs || value != other.UniformInt(-5, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(DeterministicRandom, UniformIntCoversItsRangeEvenly) {
    DeterministicRandom random(7);
    std::array<int, 5> counts{};
    constexpr int kDraws = 50000;
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.UniformInt(3, 7);
        // Fatal checks, because a value outside 3 to 7 would index past the ends of the counts.
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 7);
        ++counts[value - 3];
    }
    for (const int count : counts) {
        // Five values share 50000 draws, so each count should be 10000, give or take 1000.
        EXPECT_NEAR(count, kDraws / 5, kDraws / 50);
    }
}

TEST(DeterministicRandom, HandlesSingleValueAndFullRange) {
    DeterministicRandom random(1);
    EXPECT_EQ(random.UniformInt(9, 9), 9);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 64; ++i) {
        // This range holds 2^32 values, so a size worked out in 32 bits would wrap to 0.
        const int value = random.UniformInt(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(DeterministicRandom, ShuffleKeepsTheValues) {
    DeterministicRandom random(3);
    std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7};
    random.Shuffle(values);
    EXPECT_NE(values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
} // namespace LevelTools
