#include "shell/GameSound.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Services.h"
#include "shell/PlayerPrefKeys.h"

namespace Kiln::Audio {

void GameSound::Play(Engine::SoundEffect effect) {
    if (Engine::Services::Find<Engine::AudioService>() == nullptr) return;
    // Read at the moment of playing, so the settings panel's switch takes effect at once.
    if (Main::Scripts::PlayerPrefKeys::SoundOn() == 0) return;
    Engine::PlaySound(effect);
}

} // namespace Kiln::Audio
