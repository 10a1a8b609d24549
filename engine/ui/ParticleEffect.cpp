/*
 * Runs the effect's clock: Play restarts it, Update advances it by the frame's delta time, and the
 * end either wraps or stops it.
 */
#include "engine/ui/ParticleEffect.h"

#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleEffect::Play() {
    playing = true;
    elapsed = 0.0f;
}

void ParticleEffect::Stop() {
    playing = false;
    elapsed = 0.0f;
}

float ParticleEffect::NormalizedTime() const { return Mathf::Clamp01(elapsed / duration); }

// NaN is tested first because std::max would return it.
void ParticleEffect::SetDuration(float seconds) { duration = std::isnan(seconds) ? FixedStep : std::max(seconds, FixedStep); }

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    if (!playing) return;
    elapsed += GetWorld().Time().deltaTime;
    if (elapsed < duration) return;
    if (looping) {
        // Keeps the overshoot: 1.25 seconds into a 1 second loop continues at 0.25.
        elapsed = std::fmod(elapsed, duration);
        return;
    }
    playing = false;
    elapsed = duration;
}

} // namespace Engine
