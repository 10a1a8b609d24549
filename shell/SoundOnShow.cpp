/*
 * Plays the component's chosen effect whenever the engine enables it.
 */
#include "shell/SoundOnShow.h"

#include "shell/GameSound.h"

namespace Kiln::Audio {

void SoundOnShow::OnEnable() { GameSound::Play(effect); }

} // namespace Kiln::Audio
