#pragma once

#include "engine/audio/SoundBank.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace App {

// The speakers, through SDL_mixer: every effect of the bank loaded once as
// a chunk, each played on the first free channel the moment it is asked
// for. Opened only for a run in a window with sound; offscreen runs, the
// simulator and the tests never open it.
class MixerDevice {
    struct Key {};

public:
    explicit MixerDevice(Key /*key*/) {}

    // Opens the default audio device at 44.1 kHz, 16-bit mono. Nothing,
    // with a log line, when the machine has no device to open.
    [[nodiscard]] static std::unique_ptr<MixerDevice> Open(const Engine::SoundBank& bank);

    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // Starts the effect now; with every channel busy it is skipped.
    void Play(Engine::SoundEffect effect) noexcept;

private:
    // SDL_mixer plays from these and never copies them, so they live as long as the chunks.
    std::array<std::vector<std::int16_t>, Engine::kSoundEffectCount> samples;
    std::array<Mix_Chunk*, Engine::kSoundEffectCount> chunks{};
    bool subsystem = false;
    bool opened = false;
};

} // namespace App
