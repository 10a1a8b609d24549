#pragma once

#include "engine/anim/Figure.h"
#include "engine/anim/FigureMotions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A parameter's id: computed once from its name (by whoever sets it), then
// looked up without strings.
using AnimatorParameterId = std::uint32_t;

// FNV-1a over the name's bytes: the same id on every platform and run.
[[nodiscard]] constexpr AnimatorParameterId AnimatorParameter(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// A transition's test: the bool parameter has the given value.
struct AnimatorCondition {
    AnimatorParameterId parameter = 0;
    bool value = true;
};

// A state of the machine: a looping pose clip and its playback speed.
struct AnimatorState {
    std::string name;
    PoseClip clip = nullptr;
    float speed = 1.0f;
};

// A move from one state (or any) to another when every condition holds,
// cross-fading over `duration` seconds.
struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.25f;
};

// The shape of an animation state machine, built once at load and shared
// by every figure that plays it: bool parameters, states, transitions and
// the state it starts in.
class AnimatorController {
public:
    explicit AnimatorController(FigureKind figure) : kind(figure) {}

    // Adds a bool parameter and returns its id. A name whose id another
    // parameter already has is refused (logged) and returns that id.
    AnimatorParameterId AddBool(std::string_view name, bool initial = false);
    // Adds a state and returns its index; the first one added is the default.
    int AddState(std::string name, PoseClip clip, float speed = 1.0f);
    // False (and logged) when a state index or a parameter is unknown.
    bool AddTransition(int from, int to, std::vector<AnimatorCondition> conditions, float duration);
    bool AddAnyStateTransition(int to, std::vector<AnimatorCondition> conditions, float duration) {
        return AddTransition(AnimatorTransition::AnyState, to, std::move(conditions), duration);
    }
    void SetDefaultState(int state);

    [[nodiscard]] FigureKind Figure() const noexcept { return kind; }
    [[nodiscard]] int ParameterCount() const noexcept { return static_cast<int>(parameters.size()); }
    // The parameter's position, or -1 for an id no parameter has.
    [[nodiscard]] int ParameterIndex(AnimatorParameterId id) const noexcept;
    [[nodiscard]] bool InitialValue(int parameter) const { return parameters[static_cast<std::size_t>(parameter)].initial; }
    [[nodiscard]] int StateCount() const noexcept { return static_cast<int>(states.size()); }
    [[nodiscard]] const AnimatorState& State(int index) const { return states[static_cast<std::size_t>(index)]; }
    // The state's index by name, or -1.
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int DefaultState() const noexcept { return defaultState; }
    [[nodiscard]] const std::vector<AnimatorTransition>& Transitions() const noexcept { return transitions; }

private:
    struct Parameter {
        AnimatorParameterId id;
        bool initial;
    };

    FigureKind kind;
    std::vector<Parameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};

// The machine every figure of the room plays: one state and one bool
// parameter per motion, named as FigureMotionNames, and from any state a
// cross-fade into the motion whose bool is on. Starts idle (Idle1).
[[nodiscard]] std::shared_ptr<const AnimatorController> MakeFigureController(FigureKind kind, float crossFadeSeconds = 0.25f);

} // namespace Engine
