#include "app/sdl/MixerDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace App {

namespace {
// Enough for a burst of card sounds over a held chord.
constexpr int kChannels = 16;
// About 12 ms a buffer: short enough that a tap is heard at once.
constexpr int kBufferFrames = 512;
} // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(const Engine::SoundBank& bank) {
    auto device = std::make_unique<MixerDevice>(Key{});
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Log::Info(std::string("No sound: SDL audio did not start: ") + SDL_GetError());
        return nullptr;
    }
    device->subsystem = true;
    // Asked with no changes allowed, so SDL converts our samples to whatever the device wants.
    if (Mix_OpenAudioDevice(Engine::kAudioSampleRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
        Engine::Log::Info(std::string("No sound: no audio device: ") + Mix_GetError());
        return nullptr;
    }
    device->opened = true;
    Mix_AllocateChannels(kChannels);
    for (const Engine::SoundEffect effect : Engine::kSoundEffects) {
        const std::span<const std::int16_t> source = bank.Samples(effect);
        std::vector<std::int16_t>& kept = device->samples[Engine::IndexOf(effect)];
        kept.assign(source.begin(), source.end());
        device->chunks[Engine::IndexOf(effect)] =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(kept.data()), static_cast<Uint32>(kept.size() * sizeof(std::int16_t)));
    }
    return device;
}

MixerDevice::~MixerDevice() {
    if (opened) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::Play(Engine::SoundEffect effect) noexcept {
    Mix_Chunk* chunk = chunks[Engine::IndexOf(effect)];
    if (chunk != nullptr) Mix_PlayChannel(-1, chunk, 0);
}

} // namespace App
