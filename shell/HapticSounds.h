#pragma once

#include "engine/audio/SoundEffect.h"
#include "shell/HapticType.h"

#include <optional>

namespace Kiln::Haptic {

// The sound of each pulse type. The game asks for a pulse at every moment a
// player should feel, and the same moments are the ones to hear, so the
// haptic vocabulary drives the sound too and no caller makes a second call.
// `None` has no sound.
[[nodiscard]] std::optional<Engine::SoundEffect> SoundOf(HapticType type);

// Plays the sound of `type`, as HapticManager::Haptic does for every
// request, whether or not the vibration itself is let through.
void PlaySoundOf(HapticType type);

} // namespace Kiln::Haptic
