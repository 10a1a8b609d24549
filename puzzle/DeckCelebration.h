#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {
class ParticleEffect;
}

namespace Main::Scripts::GamePlay {

// The little moment of joy of a completed deck, beside its closing show:
// as the completing switch lands, a band of light sweeps across each card
// from the bottom of the deck up (the "_Shine" of the card's material) and
// a burst of sparks leaves the deck. It only shows the deck; the board and
// the closing show go on as they would without it, and the deck's sound
// comes with its completion's haptic. With reduced motion no sparks fly.
class DeckCelebration final : public Engine::Component {
public:
    // Seconds one card's shine takes, and the delay from one card to the next up the deck.
    static constexpr float ShineSeconds = 0.4f;
    static constexpr float ShineStagger = 0.06f;
    // How high above the deck the sparks start.
    static constexpr float SparkLift = 0.4f;

    // The sparks; the deck template makes them.
    Engine::Ref<Engine::ParticleEffect> sparks;

    // Starts the moment when the completing switch lands, `landsIn` seconds from now.
    void Celebrate(float landsIn);

private:
    Engine::Routine CelebrationShow(float landsIn);

    Engine::RoutineHandle show;
};

} // namespace Main::Scripts::GamePlay
