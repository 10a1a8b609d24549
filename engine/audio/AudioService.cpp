/*
 * Thins out sound requests before they reach the output, and routes PlaySound to the installed
 * service.
 */
#include "engine/audio/AudioService.h"

#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace Engine {

void AudioService::Play(SoundEffect effect, double atSeconds) {
    if (muted) return;
    double& last = lastPlayed[IndexOf(effect)];
    // A dropped request leaves the stored time alone: of requests at 0, 0.03 and 0.06 s, the first
    // and third play.
    if (atSeconds - last < kRetriggerSeconds) return;
    last = atSeconds;
    Output(effect, atSeconds);
}

void PlaySound(SoundEffect effect) {
    AudioService* audio = Services::Find<AudioService>();
    if (audio == nullptr) return;
    const World* world = World::Current();
    audio->Play(effect, world != nullptr ? world->Time().unscaledTime : 0.0);
}

} // namespace Engine
