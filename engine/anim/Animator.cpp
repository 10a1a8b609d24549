/*
 * Plays a figure's state machine and writes the resulting pose onto its parts. Each late update
 * moves on the clocks of the current state and of a running fade, takes at most one transition,
 * works out the blended pose and lays it over the rest placement recorded when the parts were
 * bound. Part names, bindings and pose parts share one index, so slot 0 is the root part
 * throughout.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

// Depth first, the first descendant with the name.
GameObject* FindPart(const Transform& root, std::string_view name) {
    for (const Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        if (GameObject* found = FindPart(*child, name)) return found;
    }
    return nullptr;
}

// A root part lower than this has no height to scale poses by.
constexpr float MinRootHeight = 1e-4f;

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> machine) : controller(std::move(machine)) {
    // The replacement has no parameters, even if the machine given had some, so SetBool then
    // returns false for every id.
    if (!controller || controller->StateCount() == 0) {
        // Nothing to play: one still state keeps every query valid.
        auto still = std::make_shared<AnimatorController>(controller ? controller->Figure() : FigureKind::Person);
        still->AddState("Still", nullptr);
        controller = std::move(still);
    }
    values.resize(static_cast<std::size_t>(controller->ParameterCount()));
    for (int i = 0; i < controller->ParameterCount(); ++i) values[static_cast<std::size_t>(i)] = controller->InitialValue(i);
    current = controller->DefaultState();
}

bool Animator::SetBool(AnimatorParameterId id, bool value) {
    const int index = controller->ParameterIndex(id);
    if (index < 0) return false;
    values[static_cast<std::size_t>(index)] = value ? 1 : 0;
    return true;
}

bool Animator::GetBool(AnimatorParameterId id) const {
    const int index = controller->ParameterIndex(id);
    return index >= 0 && values[static_cast<std::size_t>(index)] != 0;
}

float Animator::TransitionProgress() const noexcept {
    // In a transition blendElapsed, which starts at zero and never falls, is below blendDuration,
    // so the divisor is above zero.
    return IsInTransition() ? blendElapsed / blendDuration : 1.0f;
}

void Animator::Play(int state) {
    if (state < 0 || state >= controller->StateCount()) return;
    current = state;
    stateTime = 0.0f;
    // With no entry transition on record the any-state ones are open again, so the next Advance
    // leaves this state if one leading elsewhere holds.
    enteredBy = -1;
    sourceState = -1;
    blendElapsed = blendDuration = 0.0f;
}

void Animator::BindParts() {
    const std::span<const std::string_view> names = FigurePartNames(controller->Figure());
    bindings = {};
    for (std::size_t i = 0; i < names.size(); ++i) {
        GameObject* part = FindPart(GetTransform(), names[i]);
        if (part == nullptr) {
            Log::Warning("Animator of '" + GetGameObject().Name() + "' has no part named '" + std::string(names[i]) + "'");
            continue;
        }
        const Transform& transform = part->GetTransform();
        bindings[i] = {part, transform.LocalPosition(), transform.LocalRotation()};
    }
    // Slot 0 is Hips or Body. If it is missing or lies at ground level, the unit becomes 1 and
    // pose offsets apply as plain distances.
    const float height = bindings[0].part ? bindings[0].restPosition.y : 0.0f;
    rootHeight = height > MinRootHeight ? height : 1.0f;
    bound = true;
}

int Animator::BoundPartCount() const noexcept {
    return static_cast<int>(std::count_if(bindings.begin(), bindings.end(), [](const Binding& b) { return static_cast<bool>(b.part); }));
}

void Animator::Start() {
    // Parts already bound by hand keep the rest placement taken then.
    if (!bound) BindParts();
}

void Animator::LateUpdate() { Advance(GetWorld().Time().deltaTime); }

void Animator::Advance(float deltaTime) {
    const float step = std::max(0.0f, deltaTime) * speed;
    stateTime += step * controller->State(current).speed;
    if (IsInTransition()) {
        // The fade runs on the figure's speed but not the state's: at figure speed 2, a 0.25 s
        // fade takes 0.125 s of game time.
        blendElapsed += step;
        if (sourceState >= 0) sourceTime += step * controller->State(sourceState).speed;
    }
    // The clocks move first, so a state entered here is evaluated at time 0 with blend weight 0,
    // or shown at once if its transition has no duration.
    TakeTransition();
    Evaluate();
    Apply();
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    // An empty condition list holds, so such a transition is taken as soon as its source state
    // allows.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const AnimatorCondition& c) {
        return GetBool(c.parameter) == c.value;
    });
}

void Animator::TakeTransition() {
    const std::vector<AnimatorTransition>& transitions = controller->Transitions();
    // Example: Sitting was entered from any state and its bool is still on. Turning Walk on as
    // well changes nothing until Sitting goes off; transitions that name the current state as
    // their source are still tried.
    const bool entryHolds = enteredBy >= 0 && transitions[static_cast<std::size_t>(enteredBy)].from == AnimatorTransition::AnyState &&
                            Holds(transitions[static_cast<std::size_t>(enteredBy)]);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& transition = transitions[i];
        if (transition.to == current) continue;
        const bool fromHere = transition.from == AnimatorTransition::AnyState ? !entryHolds : transition.from == current;
        if (!fromHere || !Holds(transition)) continue;
        StartTransition(static_cast<int>(i));
        return;
    }
}

void Animator::StartTransition(int index) {
    const AnimatorTransition& transition = controller->Transitions()[static_cast<std::size_t>(index)];
    // Evaluate has not run yet in this step, so output is still the pose last applied. Copying it
    // and dropping the source state freezes it, which avoids a jump when a fade is interrupted.
    if (IsInTransition()) {
        sourcePose = output;
        sourceState = -1;
    } else {
        sourceState = current;
        sourceTime = stateTime;
    }
    current = transition.to;
    stateTime = 0.0f;
    enteredBy = index;
    blendElapsed = 0.0f;
    blendDuration = transition.duration;
}

void Animator::Evaluate() {
    const PoseClip clip = controller->State(current).clip;
    if (clip != nullptr) {
        clip(stateTime, target);
    } else {
        target = Pose{};
    }
    if (!IsInTransition()) {
        sourceState = -1;
        output = target;
        return;
    }
    // A negative source state means sourcePose holds a frozen pose, which must not be overwritten
    // here.
    if (sourceState >= 0) {
        const PoseClip from = controller->State(sourceState).clip;
        if (from != nullptr) {
            from(sourceTime, sourcePose);
        } else {
            sourcePose = Pose{};
        }
    }
    output = BlendPoses(sourcePose, target, blendElapsed / blendDuration);
}

void Animator::Apply() const {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        GameObject* part = bindings[i].part.Get();
        if (part == nullptr) continue;
        Transform& transform = part->GetTransform();
        // Both values are built from the rest placement, not from the part's present one, so
        // nothing adds up from frame to frame. With a root height of 0.9, an offset of -0.5 lowers
        // the part by 0.45.
        transform.SetLocalRotation(bindings[i].restRotation * output.parts[i].rotation);
        transform.SetLocalPosition(bindings[i].restPosition + output.parts[i].offset * rootHeight);
    }
}

} // namespace Engine
