#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Figure.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Plays an animation state machine on a figure: bool parameters set by
// id, transitions taken when their conditions hold, cross-fades between
// the states' poses, and the result applied to the figure's parts (see
// Figure.h) every late update, after the frame's logic and navigation.
// Transitions are tried in the order they were added; one is not taken
// into the state already playing, and while the any-state transition that
// led to the playing state still holds no other any-state one is taken,
// so two bools left on together do not flip the figure back and forth. A
// transition taken during a cross-fade fades on from the pose as it
// stands. Nothing allocates after the parts are bound.
class Animator final : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> machine);

    // A parameter's id from its name; compute it once and keep it.
    [[nodiscard]] static constexpr AnimatorParameterId StringToHash(std::string_view name) noexcept {
        return AnimatorParameter(name);
    }
    // False, and nothing changes, for an id the machine has no parameter with.
    bool SetBool(AnimatorParameterId id, bool value);
    // False for an unknown id.
    [[nodiscard]] bool GetBool(AnimatorParameterId id) const;
    [[nodiscard]] bool HasParameter(AnimatorParameterId id) const { return controller->ParameterIndex(id) >= 0; }

    // The state playing, or being faded into.
    [[nodiscard]] int CurrentState() const noexcept { return current; }
    [[nodiscard]] std::string_view CurrentStateName() const { return controller->State(current).name; }
    [[nodiscard]] bool IsInTransition() const noexcept { return blendElapsed < blendDuration; }
    // How far the cross-fade has come, 0 to 1; 1 outside one.
    [[nodiscard]] float TransitionProgress() const noexcept;
    // Seconds the current state has played.
    [[nodiscard]] float StateTime() const noexcept { return stateTime; }
    // Plays a state from its start at once, without a cross-fade.
    void Play(int state);

    // Playback speed of the whole figure (1 is normal).
    [[nodiscard]] float Speed() const noexcept { return speed; }
    void SetSpeed(float value) { speed = value < 0.0f ? 0.0f : value; }

    // The pose last applied, relative to the parts' rest placement.
    [[nodiscard]] const Pose& CurrentPose() const noexcept { return output; }
    // Finds the figure's parts under this object by name, taking their
    // placement now as their rest. Start does this once; call it again
    // after rebuilding the figure. A missing part is logged and skipped.
    void BindParts();
    [[nodiscard]] int BoundPartCount() const noexcept;
    // Moves the machine on by seconds of game time and poses the parts.
    void Advance(float deltaTime);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Binding {
        Ref<GameObject> part;
        Vector3 restPosition;
        Quaternion restRotation;
    };

    [[nodiscard]] bool Holds(const AnimatorTransition& transition) const;
    void TakeTransition();
    void StartTransition(int index);
    void Evaluate();
    void Apply() const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<std::uint8_t> values;  // by parameter index
    std::array<Binding, MaxFigureParts> bindings{};
    bool bound = false;
    float rootHeight = 1.0f;  // the root part's rest height: the unit of pose offsets

    int current = 0;
    float stateTime = 0.0f;
    int enteredBy = -1;  // the transition that led to the current state
    // The cross-fade's source: a state still playing (sourceState >= 0)
    // or, after an interrupted fade, the pose it had reached.
    int sourceState = -1;
    float sourceTime = 0.0f;
    Pose sourcePose;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    float speed = 1.0f;

    Pose target;  // scratch: the current state's own pose
    Pose output;
};

} // namespace Engine
