#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {
class GameObject;
class ParticleEffect;
} // namespace Engine

namespace Main::Scripts::UserInterface {

// The moment an earned star settles on the success panel: after its turn
// in the row, the star swells and springs back while a little burst of
// sparks leaves it and the star's chime sounds. It only shows the star
// that landed; it decides nothing. With reduced motion the swell is
// smaller and no sparks fly.
class StarPop final : public Engine::Component {
public:
    // Seconds between the pops of neighbouring stars.
    static constexpr float Stagger = 0.16f;
    // How much the star swells at its pop.
    static constexpr float Swell = 0.35f;

    // The sparks, played at the star's slot.
    Engine::Ref<Engine::ParticleEffect> burst;

    // Pops the star `delay` seconds from now.
    void Pop(Engine::GameObject& star, float delay);

private:
    Engine::Routine PopLater(Engine::Ref<Engine::GameObject> star, float delay);

    Engine::RoutineHandle popping;
};

} // namespace Main::Scripts::UserInterface
