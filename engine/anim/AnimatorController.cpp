/*
 * Builds the tables of parameters, states and transitions that an Animator plays, and the
 * ready-made machine for figures. Parameters and states must be added before the transitions that
 * use them, because a transition is checked when it is added and its indices are later used
 * without another check.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

AnimatorParameterId AnimatorController::AddBool(std::string_view name, bool initial) {
    const AnimatorParameterId id = AnimatorParameter(name);
    // The parameter already there keeps its own initial value; the new one is dropped.
    if (ParameterIndex(id) >= 0) {
        Log::Error("Animator parameter '" + std::string(name) + "' has the id of one already there");
        return id;
    }
    parameters.push_back({id, initial});
    return id;
}

int AnimatorController::AddState(std::string name, PoseClip clip, float speed) {
    states.push_back({std::move(name), clip, speed});
    return StateCount() - 1;
}

bool AnimatorController::AddTransition(int from, int to, std::vector<AnimatorCondition> conditions, float duration) {
    const bool fromKnown = from == AnimatorTransition::AnyState || (from >= 0 && from < StateCount());
    const bool toKnown = to >= 0 && to < StateCount();
    const bool parametersKnown = std::all_of(conditions.begin(), conditions.end(),
                                             [this](const AnimatorCondition& c) { return ParameterIndex(c.parameter) >= 0; });
    if (!fromKnown || !toKnown || !parametersKnown) {
        Log::Error("Animator transition refused: unknown state or parameter");
        return false;
    }
    // A negative duration becomes 0, which makes the Animator switch without a fade.
    transitions.push_back({from, to, std::move(conditions), std::max(0.0f, duration)});
    return true;
}

void AnimatorController::SetDefaultState(int state) {
    if (state >= 0 && state < StateCount()) defaultState = state;
}

int AnimatorController::ParameterIndex(AnimatorParameterId id) const noexcept {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (int i = 0; i < StateCount(); ++i) {
        if (states[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

std::shared_ptr<const AnimatorController> MakeFigureController(FigureKind kind, float crossFadeSeconds) {
    auto controller = std::make_shared<AnimatorController>(kind);
    // States are added in motion order, so a state's index equals its motion's number, and the
    // default state set below relies on that. The order also ranks the motions: when several bools
    // are on and any-state transitions are open, the lowest-numbered motion other than the current
    // one is taken.
    for (int motion = 0; motion < FigureMotionCount; ++motion) {
        const std::string_view name = FigureMotionNames[static_cast<std::size_t>(motion)];
        const AnimatorParameterId parameter = controller->AddBool(name);
        const int state = controller->AddState(std::string(name), FigureClip(kind, static_cast<FigureMotion>(motion)));
        controller->AddAnyStateTransition(state, {{parameter, true}}, crossFadeSeconds);
    }
    controller->SetDefaultState(static_cast<int>(FigureMotion::Idle1));
    return controller;
}

} // namespace Engine
