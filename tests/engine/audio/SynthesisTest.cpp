/*
 * Checks the building blocks of the synthesiser: the fast sine, tones and noise added to a Canvas,
 * and the scaling done by Finish. Most cases add one sound, call Finish to get 16-bit samples and
 * measure those. Pitch is measured by counting zero crossings and level by the largest sample in a
 * window, so the tolerances allow for cycles cut off at a window's edge.
 */
#include "engine/audio/Synthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::Synthesis {
namespace {

// Upward zero crossings between two times: the pitch, counted by ear's simplest measure.
int RisingCrossings(const std::vector<std::int16_t>& samples, double from, double to) {
    int count = 0;
    const auto first = static_cast<std::size_t>(from * kSampleRate);
    // Clamped so that a window reaching past the end counts what is there.
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kSampleRate));
    for (std::size_t i = first + 1; i < last; ++i) {
        // A sample of exactly zero belongs to the upper side, so a cycle passing through it is
        // counted once.
        if (samples[i - 1] < 0 && samples[i] >= 0) ++count;
    }
    return count;
}

TEST(SynthesisTest, SineOfTurnsFollowsTheSineEverywhere) {
    // Negative phases are included, and the odd step avoids landing on the same points in each
    // turn.
    for (double phase = -3.0; phase <= 3.0; phase += 0.0001237) {
        ASSERT_NEAR(SineOfTurns(phase), std::sin(2.0 * std::numbers::pi * phase), 1e-5) << phase;
    }
}

TEST(SynthesisTest, AToneSoundsAtItsPitch) {
    for (const float pitch : {220.0f, 1000.0f, 2637.0f}) {
        Canvas canvas(0.5f);
        canvas.Add(Tone{.pitch = pitch, .decay = 10.0f, .length = 0.5f});
        const std::vector<std::int16_t> samples = canvas.Finish(0.5f);
        // The middle 0.4 s, away from the fades.
        EXPECT_NEAR(RisingCrossings(samples, 0.05, 0.45), 0.4 * pitch, 2.0) << pitch;
    }
}

TEST(SynthesisTest, AGlideEndsAtItsTargetPitch) {
    Canvas canvas(0.6f);
    canvas.Add(Tone{.pitch = 400.0f, .glideTo = 800.0f, .glide = 0.2f, .decay = 10.0f, .length = 0.6f});
    const std::vector<std::int16_t> samples = canvas.Finish(0.5f);
    // The window covers half of the glide. The count may lie between 42 and 54, while a tone stuck
    // at 400 Hz would give 40 and one already at 800 Hz would give 80.
    EXPECT_NEAR(RisingCrossings(samples, 0.0, 0.1), 0.1 * 480.0, 6.0) << "rising from 400 Hz";
    // The glide is over after 0.2 s, so this window holds the steady target pitch: 160 crossings.
    EXPECT_NEAR(RisingCrossings(samples, 0.3, 0.5), 0.2 * 800.0, 2.0);
}

TEST(SynthesisTest, ADecayHalvesTheLevelInItsTime) {
    Canvas canvas(1.0f);
    const float decay = 0.2f;
    canvas.Add(Tone{.pitch = 500.0f, .attack = 0.001f, .decay = decay, .length = 1.0f});
    const std::vector<std::int16_t> samples = canvas.Finish(1.0f);
    const auto peakAround = [&](double t) {
        int peak = 0;
        const auto centre = static_cast<std::size_t>(t * kSampleRate);
        // A hundred samples hold a full cycle of 500 Hz, about 88 samples at 44100 per second, so
        // the window contains a crest wherever it falls. The time must be at least 50 samples in,
        // or the unsigned start index wraps.
        for (std::size_t i = centre - 50; i < centre + 50; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return static_cast<double>(peak);
    };
    // One decay time apart the level falls to 1/e.
    EXPECT_NEAR(peakAround(0.3) / peakAround(0.1), std::exp(-1.0), 0.02);
}

TEST(SynthesisTest, NoiseStaysWithinItsFilters) {
    Canvas low(0.3f);
    low.Add(Noise{.attack = 0.01f, .decay = 10.0f, .length = 0.3f, .lowPassHz = 300.0f, .highPassHz = 20.0f});
    Canvas high(0.3f);
    high.Add(Noise{.attack = 0.01f, .decay = 10.0f, .length = 0.3f, .lowPassHz = 15000.0f, .highPassHz = 5000.0f});
    // A muffled noise crosses zero far less often than a hiss.
    EXPECT_LT(RisingCrossings(low.Finish(0.5f), 0.0, 0.3) * 5, RisingCrossings(high.Finish(0.5f), 0.0, 0.3));
}

TEST(SynthesisTest, FinishScalesTheLoudestSampleToThePeakAndSilenceStaysSilent) {
    Canvas canvas(0.1f);
    // The large gain must not show in the result: Finish's argument alone sets the peak, here 0.25
    // × 32767, about 8192.
    canvas.Add(Tone{.pitch = 440.0f, .length = 0.1f, .gain = 7.0f});
    const std::vector<std::int16_t> samples = canvas.Finish(0.25f);
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 0.25 * 32767, 1.0);

    // An empty canvas has a loudest sample of zero, which leaves nothing to scale by; its 0.1 s
    // must still come out as 4410 zeros.
    const std::vector<std::int16_t> quiet = Canvas(0.1f).Finish(0.25f);
    EXPECT_EQ(quiet.size(), 4410u);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](std::int16_t s) { return s == 0; }));
}

} // namespace
} // namespace Engine::Synthesis
