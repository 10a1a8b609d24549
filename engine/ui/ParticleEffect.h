#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// A particle burst as data the app draws: while playing, the renderer shows
// `burstCount` particles of the effect's colour spreading from the object
// over the effect's duration. The effect keeps its own clock in game time;
// a looping effect starts over at the end, another one stops.
class ParticleEffect final : public Component {
public:
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const noexcept { return playing; }
    // Seconds since the current play (or loop) began.
    [[nodiscard]] float ElapsedTime() const noexcept { return elapsed; }
    // Elapsed time over duration, 0..1.
    [[nodiscard]] float NormalizedTime() const;

    [[nodiscard]] float Duration() const noexcept { return duration; }
    // At least one frame long, so that a played effect is seen.
    void SetDuration(float seconds);
    [[nodiscard]] bool Looping() const noexcept { return looping; }
    void SetLooping(bool value) { looping = value; }
    // Starts the effect whenever its object is shown.
    [[nodiscard]] bool PlayOnAwake() const noexcept { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    [[nodiscard]] Color GetColor() const noexcept { return color; }
    void SetColor(Color value) { color = value; }
    [[nodiscard]] int BurstCount() const noexcept { return burstCount; }
    void SetBurstCount(int value) { burstCount = value > 0 ? value : 0; }
    // Size of one particle in world units.
    [[nodiscard]] float ParticleSize() const noexcept { return particleSize; }
    void SetParticleSize(float value) { particleSize = value > 0.0f ? value : 0.0f; }
    // How far particles travel from the object over the duration, in world units.
    [[nodiscard]] float Spread() const noexcept { return spread; }
    void SetSpread(float value) { spread = value > 0.0f ? value : 0.0f; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float duration = 1.0f;
    float elapsed = 0.0f;
    float particleSize = 0.1f;
    float spread = 1.0f;
    Color color = Color::White();
    int burstCount = 20;
    bool looping = false;
    bool playOnAwake = false;
    bool playing = false;
};

} // namespace Engine
