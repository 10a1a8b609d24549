/*
 * Checks how MixPlayed turns a list of timed effects into one 16-bit track: its length, where an
 * effect lands, and what happens when effects overlap. Expected samples come from the same bank
 * that is handed to the mixer, so the cases do not depend on what an effect sounds like. A range
 * helper confirms silence where nothing should sound.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Engine {
namespace {

// Synthesised once for the whole program: every case reads the same bank.
const SoundBank& Bank() {
    static const SoundBank bank = SoundBank::Synthesise();
    return bank;
}

// The range is half-open and an empty one counts as silent; the caller must keep `to` within the
// track.
bool SilentBetween(const std::vector<std::int16_t>& track, std::size_t from, std::size_t to) {
    return std::all_of(track.begin() + static_cast<std::ptrdiff_t>(from), track.begin() + static_cast<std::ptrdiff_t>(to),
                       [](std::int16_t s) { return s == 0; });
}

TEST(AudioMixerTest, NothingPlayedIsSilenceOfTheRunsLength) {
    const std::vector<std::int16_t> track = MixPlayed({}, Bank(), 2.0);
    EXPECT_EQ(track.size(), 2u * kAudioSampleRate);
    EXPECT_TRUE(SilentBetween(track, 0, track.size()));
}

TEST(AudioMixerTest, AnEffectStartsAtTheSampleOfItsGameTime) {
    const PlayedSound played[] = {{SoundEffect::Coin, 0.5}};
    const std::vector<std::int16_t> track = MixPlayed(played, Bank(), 2.0);
    const auto coin = Bank().Samples(SoundEffect::Coin);
    const std::size_t start = kAudioSampleRate / 2;
    EXPECT_TRUE(SilentBetween(track, 0, start));
    EXPECT_TRUE(std::equal(coin.begin(), coin.end(), track.begin() + static_cast<std::ptrdiff_t>(start)));
    EXPECT_TRUE(SilentBetween(track, start + coin.size(), track.size()));
}

TEST(AudioMixerTest, TheTrackRunsOnUntilTheLastEffectHasRungOut) {
    const PlayedSound played[] = {{SoundEffect::LevelWon, 1.0}};
    // The effect starts at 1.0 s and has not finished at 1.2 s, so the expected length is its
    // start sample plus its whole length, not the run's 1.2 s.
    const std::vector<std::int16_t> track = MixPlayed(played, Bank(), 1.2);
    EXPECT_EQ(track.size(), kAudioSampleRate + Bank().Samples(SoundEffect::LevelWon).size());
}

TEST(AudioMixerTest, OverlappingEffectsAddUpAndHoldAtFullScale) {
    const PlayedSound twice[] = {{SoundEffect::Swap, 0.0}, {SoundEffect::CardLift, 0.0}};
    const std::vector<std::int16_t> mixed = MixPlayed(twice, Bank(), 0.0);
    const auto swap = Bank().Samples(SoundEffect::Swap);
    const auto lift = Bank().Samples(SoundEffect::CardLift);
    // Both effects start at sample 0, so equal indices line up; the lift must not be longer than
    // the swap, which is read with the same index.
    for (std::size_t i = 0; i < lift.size(); i += 97) EXPECT_EQ(mixed[i], swap[i] + lift[i]) << i;

    // Eight loud effects at once go past full scale: the sum holds there instead of wrapping round.
    const std::vector<PlayedSound> crowd(8, PlayedSound{SoundEffect::LevelWon, 0.0});
    const std::vector<std::int16_t> loud = MixPlayed(crowd, Bank(), 0.0);
    const auto won = Bank().Samples(SoundEffect::LevelWon);
    for (std::size_t i = 0; i < won.size(); ++i) {
        // The product is an int and cannot wrap: a sample of 1000 must reach 8000, while 5000
        // would give 40000 and is bounded at 32767.
        if (won[i] > 0) {
            ASSERT_GE(loud[i], std::min(8 * won[i], 32767)) << i;
        } else if (won[i] < 0) {
            ASSERT_LE(loud[i], std::max(8 * won[i], -32767)) << i;
        }
    }
    EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), 32767);
}

} // namespace
} // namespace Engine
