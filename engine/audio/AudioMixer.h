#pragma once

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SoundBank.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Mixes what a run played into one 44.1 kHz 16-bit mono track from game
// time 0: each effect starts at the sample of its game time, overlapping
// effects add up and a sum beyond full scale is held at full scale. The
// track lasts `untilSeconds`, or longer when the last effect rings past it.
// The same record always mixes to the same samples.
[[nodiscard]] std::vector<std::int16_t> MixPlayed(std::span<const PlayedSound> played, const SoundBank& bank,
                                                  double untilSeconds);

} // namespace Engine
