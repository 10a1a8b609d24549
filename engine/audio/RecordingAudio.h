#pragma once

#include "engine/audio/AudioService.h"

#include <cstddef>
#include <vector>

namespace Engine {

// One effect an output received, with its unscaled game time.
struct PlayedSound {
    SoundEffect effect;
    double atSeconds;

    friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

// Keeps every effect that reached it, in order: the tests' output, and the
// run's record that --audio-out mixes into a track at the end.
class RecordingAudio final : public AudioService {
public:
    // Room for this many sounds is taken at once, so that recording a
    // normal run never allocates while it plays.
    explicit RecordingAudio(std::size_t expected = 4096) { played.reserve(expected); }

    [[nodiscard]] const std::vector<PlayedSound>& Played() const noexcept { return played; }
    // The effects alone, in order.
    [[nodiscard]] std::vector<SoundEffect> Effects() const;
    void Clear() noexcept { played.clear(); }

protected:
    void Output(SoundEffect effect, double atSeconds) override { played.push_back({effect, atSeconds}); }

private:
    std::vector<PlayedSound> played;
};

} // namespace Engine
