/*
 * Mixes in two passes over the record: the first finds the track's length, the second adds samples
 * into 32-bit sums, which are narrowed to 16 bits only at the end.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

std::size_t SampleAt(double seconds) {
    // Negative times land on sample 0; 0.05 s at 44.1 kHz is sample 2205.
    return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kAudioSampleRate));
}

std::int16_t HeldAtFullScale(std::int32_t sum) {
    // Leaves out -32768 so both limits are equally far from zero: a sum of -40000 becomes -32767.
    constexpr std::int32_t low = std::numeric_limits<std::int16_t>::min() + 1;
    constexpr std::int32_t high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(sum, low, high));
}

} // namespace

std::vector<std::int16_t> MixPlayed(std::span<const PlayedSound> played, const SoundBank& bank, double untilSeconds) {
    std::size_t length = SampleAt(untilSeconds);
    for (const PlayedSound& sound : played) {
        length = std::max(length, SampleAt(sound.atSeconds) + bank.Samples(sound.effect).size());
    }
    std::vector<std::int32_t> sums(length, 0);
    for (const PlayedSound& sound : played) {
        const std::span<const std::int16_t> samples = bank.Samples(sound.effect);
        const std::size_t first = SampleAt(sound.atSeconds);
        // Stays in bounds because the length pass covered this same start plus sample count.
        for (std::size_t i = 0; i < samples.size(); ++i) sums[first + i] += samples[i];
    }
    std::vector<std::int16_t> track(length);
    std::transform(sums.begin(), sums.end(), track.begin(), HeldAtFullScale);
    return track;
}

} // namespace Engine
