#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/audio/Synthesis.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

inline constexpr int kAudioSampleRate = Synthesis::kSampleRate;

// Every sound effect of the game as 16-bit mono samples at 44.1 kHz. The
// game ships no sound files: the bank is synthesised when the program
// starts, the same samples every time.
class SoundBank {
public:
    [[nodiscard]] static SoundBank Synthesise();

    [[nodiscard]] std::span<const std::int16_t> Samples(SoundEffect effect) const noexcept {
        return samples[IndexOf(effect)];
    }
    [[nodiscard]] double Seconds(SoundEffect effect) const noexcept {
        return static_cast<double>(samples[IndexOf(effect)].size()) / kAudioSampleRate;
    }

private:
    std::array<std::vector<std::int16_t>, kSoundEffectCount> samples;
};

} // namespace Engine
