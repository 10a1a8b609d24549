/*
 * Copies the effects out of the record in playing order, without their times.
 */
#include "engine/audio/RecordingAudio.h"

namespace Engine {

std::vector<SoundEffect> RecordingAudio::Effects() const {
    std::vector<SoundEffect> effects;
    effects.reserve(played.size());
    for (const PlayedSound& sound : played) effects.push_back(sound.effect);
    return effects;
}

} // namespace Engine
