#pragma once

#include "app/runtime/Options.h"

namespace App {

class ProgramSound;

// The program's sound for one run, as its options ask: the speakers for a
// window, a track for --audio-out, nothing at all for an offscreen run
// without one. While it lives it is the game's audio output; --mute keeps
// the output but lets nothing through, so the track is silence.
class ProgramAudio {
public:
    explicit ProgramAudio(const Options& options);
    ~ProgramAudio();
    ProgramAudio(const ProgramAudio&) = delete;
    ProgramAudio& operator=(const ProgramAudio&) = delete;

    // Writes the --audio-out track, `runSeconds` of game time long (longer
    // if the last sound rings on). False, with a log line, when the file
    // cannot be written; true when there is nothing to write.
    [[nodiscard]] bool Finish(double runSeconds) const;

private:
    const Options& options;
    // Owned by the service registry while installed.
    ProgramSound* sound = nullptr;
};

} // namespace App
