#pragma once

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Main::Scripts::Room {

// A small decoration that swells, hops and turns, then waits and does it
// again, for as long as it is shown; its tweens ignore the time scale.
// Hidden, it goes back to rest, and starts again when shown.
class JumpingLoopAnimation final : public Engine::Component {
public:
    // The easing of every step.
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // How high it hops, in its parent's units.
    float jump = 1.0f;
    // Where it turns to in one hop, in degrees (beyond 360 allowed).
    Engine::Vector3 rotationvalue{0.0f, 360.0f, 0.0f};
    // Seconds of one hop.
    float time = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Loop();
    // The swell, then the hop and turn.
    void Hop(const Engine::Vector3& restScale, const Engine::Vector3& restPosition) const;
    void HopUp(const Engine::Vector3& restScale, const Engine::Vector3& restPosition) const;

    Engine::RoutineHandle loop;
    // Where and how large it rests, taken before each hop.
    Engine::Vector3 restScale = Engine::Vector3::One();
    Engine::Vector3 restPosition;
    Engine::Vector3 restAngles;
    bool hopped = false;
};

} // namespace Main::Scripts::Room
