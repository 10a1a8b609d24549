// The synthesised effects as a player would judge them: audible but never
// loud, without clicks at their ends or steps inside, not square, and the
// same at every start.
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

namespace Engine {
namespace {

constexpr double kFullScale = 32767.0;

// Synthesised once for the whole program: every case reads the same bank.
const SoundBank& Bank() {
    static const SoundBank bank = SoundBank::Synthesise();
    return bank;
}

double Peak(std::span<const std::int16_t> samples) {
    int loudest = 0;
    for (const std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest / kFullScale;
}

TEST(SoundBankTest, EveryEffectIsShortAndAudibleButNeverLoud) {
    for (const SoundEffect effect : kSoundEffects) {
        SCOPED_TRACE(std::string(SoundEffectName(effect)));
        EXPECT_GE(Bank().Seconds(effect), 0.05);
        EXPECT_LE(Bank().Seconds(effect), 1.6);
        const double peak = Peak(Bank().Samples(effect));
        EXPECT_GE(peak, 0.25) << "too quiet to hear over the game";
        EXPECT_LE(peak, 0.51) << "two effects at once would clip";
    }
}

TEST(SoundBankTest, NoEffectStartsOrStopsWithAClick) {
    for (const SoundEffect effect : kSoundEffects) {
        SCOPED_TRACE(std::string(SoundEffectName(effect)));
        const std::span<const std::int16_t> samples = Bank().Samples(effect);
        ASSERT_FALSE(samples.empty());
        const std::size_t edge = 4;  // a tenth of a millisecond: an onset steeper than that clicks
        for (std::size_t i = 0; i < edge; ++i) {
            EXPECT_LT(std::abs(samples[i]) / kFullScale, 0.01) << "sample " << i;
            EXPECT_LT(std::abs(samples[samples.size() - 1 - i]) / kFullScale, 0.01) << "sample " << i << " from the end";
        }
    }
}

TEST(SoundBankTest, NoEffectJumpsBetweenNeighbouringSamples) {
    for (const SoundEffect effect : kSoundEffects) {
        SCOPED_TRACE(std::string(SoundEffectName(effect)));
        const std::span<const std::int16_t> samples = Bank().Samples(effect);
        int largestStep = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LT(largestStep / kFullScale, 0.2);
    }
}

// A square wave spends its whole time at its peak; a decaying sine only a
// sliver of it.
TEST(SoundBankTest, NoEffectIsSquare) {
    for (const SoundEffect effect : kSoundEffects) {
        SCOPED_TRACE(std::string(SoundEffectName(effect)));
        const std::span<const std::int16_t> samples = Bank().Samples(effect);
        const double nearPeak = 0.8 * Peak(samples) * kFullScale;
        const auto loud = std::count_if(samples.begin(), samples.end(),
                                        [nearPeak](std::int16_t s) { return std::abs(s) >= nearPeak; });
        EXPECT_LT(static_cast<double>(loud) / static_cast<double>(samples.size()), 0.1);
    }
}

// How much of an effect's energy lies in its sample-to-sample changes: a
// sine of frequency f scores (2·sin(π·f/44100))², so 0.15 is a pure tone at
// about 2.7 kHz; a 1 kHz square wave scores 0.18 and a click far more.
TEST(SoundBankTest, EveryEffectIsMellow) {
    for (const SoundEffect effect : kSoundEffects) {
        SCOPED_TRACE(std::string(SoundEffectName(effect)));
        const std::span<const std::int16_t> samples = Bank().Samples(effect);
        double change = 0.0;
        double energy = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const double step = samples[i] - samples[i - 1];
            change += step * step;
            energy += static_cast<double>(samples[i]) * samples[i];
        }
        EXPECT_LT(change / energy, 0.15);
    }
}

TEST(SoundBankTest, EffectsSitOnSilenceWithoutOffset) {
    for (const SoundEffect effect : kSoundEffects) {
        SCOPED_TRACE(std::string(SoundEffectName(effect)));
        const std::span<const std::int16_t> samples = Bank().Samples(effect);
        const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
        EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())) / kFullScale, 0.01);
    }
}

TEST(SoundBankTest, EveryStartMakesTheSameEffectsAndNoTwoEffectsAreAlike) {
    const SoundBank again = SoundBank::Synthesise();
    for (const SoundEffect effect : kSoundEffects) {
        SCOPED_TRACE(std::string(SoundEffectName(effect)));
        EXPECT_TRUE(std::ranges::equal(Bank().Samples(effect), again.Samples(effect)));
        for (const SoundEffect other : kSoundEffects) {
            if (other == effect) continue;
            EXPECT_FALSE(std::ranges::equal(Bank().Samples(effect), Bank().Samples(other)));
        }
    }
}

} // namespace
} // namespace Engine
