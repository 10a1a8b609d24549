/*
 * Mirrors the resident's current pose into the animator's bool parameters and times the walk cycle
 * to the agent's ground speed. Awake has to compute the parameter ids before a pose can be set.
 * After that a change of pose clears the old bool before writing the new one, and Update touches
 * the playback speed alone.
 */
#include "room/sims/SimsAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

namespace Main::Scripts::Pioneer::Character {

namespace {
// The steps never play slower or faster than this share of their own pace:
// a resident easing off or on still walks, and a stalled one marks time.
constexpr float SlowestSteps = 0.45f;
constexpr float FastestSteps = 1.6f;
} // namespace

void SimsAnimationController::Awake() {
    for (std::size_t i = 0; i < hashDictionary.size(); ++i) hashDictionary[i] = Engine::Animator::StringToHash(kAnimationTypeNames[i]);
    Set(currentAnimationType, true);
}

void SimsAnimationController::Set(AnimationType type, bool value) const {
    Engine::Animator* machine = animator.Get();
    if (machine == nullptr) return;
    machine->SetBool(hashDictionary[static_cast<std::size_t>(type)], value);
}

void SimsAnimationController::SetAnimatorBool(AnimationType type, bool value) {
    if (type == currentAnimationType) return;
    Set(currentAnimationType, false);
    Set(type, value);
    currentAnimationType = type;
}

void SimsAnimationController::SetRandomIdle() {
    constexpr AnimationType idles[] = {AnimationType::Idle1, AnimationType::Idle2, AnimationType::Idle3};
    const AnimationType chosen = idles[GetWorld().Random().Range(0, 3)];
    // Off first, then on, so that drawing the current idle again leaves its bool true.
    Set(currentAnimationType, false);
    Set(chosen, true);
    currentAnimationType = chosen;
}

void SimsAnimationController::Update() {
    Engine::Animator* machine = animator.Get();
    if (machine == nullptr) return;
    const Engine::NavMeshAgent* walker = agent.Get();
    if (currentAnimationType != AnimationType::Walk || walker == nullptr || !walker->IsActiveAndEnabled() || stridePace <= 0.0f) {
        // Restores normal speed, or the last walk's rate would carry over into the next pose.
        machine->SetSpeed(1.0f);
        return;
    }
    const Engine::Vector3 velocity = walker->Velocity();
    const float pace = Engine::Vector3{velocity.x, 0.0f, velocity.z}.Magnitude();
    // A person moving at 0.39 units per second plays at 0.39 / 0.78 = 0.5; one held in place gives
    // 0, raised to 0.45.
    machine->SetSpeed(std::clamp(pace / stridePace, SlowestSteps, FastestSteps));
}

} // namespace Main::Scripts::Pioneer::Character
