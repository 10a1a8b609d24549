#pragma once

#include "engine/audio/SoundEffect.h"

#include <array>
#include <limits>

namespace Engine {

// Where the game's sounds go: a device, a track mixed after the run, or a
// test's record. The game reaches the installed one through Services and
// hands it each effect with the unscaled game time it was asked for at, so
// an output that does not play live can still place it in time.
class AudioService {
public:
    // A repeat of one effect sooner than this is dropped, so that a burst of
    // requests (a deck laying its cards down one a frame) sounds as a light
    // rattle instead of a buzz, and two requests in one frame play once.
    static constexpr double kRetriggerSeconds = 0.05;

    virtual ~AudioService() = default;

    // Plays `effect` at `atSeconds` of unscaled game time, unless the run is
    // muted or the same effect played less than kRetriggerSeconds before.
    void Play(SoundEffect effect, double atSeconds);

    // A muted output plays nothing for the rest of the run (--mute).
    void SetMuted(bool value) noexcept { muted = value; }
    [[nodiscard]] bool Muted() const noexcept { return muted; }

protected:
    // Receives every effect that passed; it must not allocate once warmed up.
    virtual void Output(SoundEffect effect, double atSeconds) = 0;

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    std::array<double, kSoundEffectCount> lastPlayed = [] {
        std::array<double, kSoundEffectCount> times{};
        times.fill(kNever);
        return times;
    }();
    bool muted = false;
};

// Plays `effect` through the installed audio service at the current world's
// unscaled time; without a service (the simulator, most tests) nothing happens.
void PlaySound(SoundEffect effect);

} // namespace Engine
