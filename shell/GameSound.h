#pragma once

#include "engine/audio/SoundEffect.h"

namespace Kiln::Audio {

// The one way the game makes a sound: the effect goes to the installed
// audio output at the current game time, unless the player switched sound
// off ("SoundOn" 0). Without an output (the simulator, the tests) it does
// nothing and reads nothing.
class GameSound {
public:
    static void Play(Engine::SoundEffect effect);
};

} // namespace Kiln::Audio
