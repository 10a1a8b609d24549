#pragma once

#include "room/sims/AnimationType.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>

namespace Engine {
class Animator;
class NavMeshAgent;
} // namespace Engine

namespace Main::Scripts::Pioneer::Character {

// A resident's animation parameters: one bool per AnimationType, of which
// only the current one is on. The parameter ids are computed once, at
// creation. While the resident walks, the figure's steps are timed to its
// pace so that its feet do not slide; that only shows the walk, it never
// moves the resident.
class SimsAnimationController final : public Engine::Component {
public:
    // The walk pace (units per second) at which one walk cycle plays at normal speed.
    static constexpr float PersonStridePace = 0.78f;
    static constexpr float PetStridePace = 0.72f;

    Engine::Ref<Engine::Animator> animator;
    // Its velocity times the steps; may be left empty.
    Engine::Ref<Engine::NavMeshAgent> agent;
    float stridePace = PersonStridePace;
    // Id of the parameter of each type, by value.
    std::array<Engine::AnimatorParameterId, kAnimationTypeCount> hashDictionary{};
    AnimationType currentAnimationType = AnimationType::Idle1;

    // Switches the current parameter off and `type`'s to `value`, making
    // `type` current; nothing when `type` is current already.
    void SetAnimatorBool(AnimationType type, bool value);
    // One of the three idles, drawn evenly; also when it is the current one.
    void SetRandomIdle();

protected:
    void Awake() override;
    void Update() override;

private:
    void Set(AnimationType type, bool value) const;
};

} // namespace Main::Scripts::Pioneer::Character
