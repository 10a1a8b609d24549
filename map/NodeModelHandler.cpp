/*
 * Drives how a level node's model looks as it opens, gains focus and loses it. SetNodeMaterial
 * comes first, since both ways of opening end the closed look through the materials it stored.
 * Opening works on the materials and the model object, while focus scales the model's first child
 * and moves the label along with it.
 */
#include "map/NodeModelHandler.h"

#include "map/AdventureLine.h"
#include "map/Node.h"
#include "map/NodeAnimationData.h"
#include "map/NodeWorldCanvas.h"
#include "map/NodesHolder.h"
#include "map/ParticleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "shell/BetterWaitForSeconds.h"

namespace ProgressionMap {

Engine::Transform* NodeModelHandler::FocusPart() const {
    const Engine::GameObject* model = openedModel.Get();
    return model != nullptr ? model->GetTransform().GetChild(0) : nullptr;
}

void NodeModelHandler::SetNodeMaterial() {
    const Node* owner = node.Get();
    const Engine::Transform* part = FocusPart();
    // Without a focus part Close receives null and clears both renderers; without a holder it
    // stores the materials but changes none.
    look.Close(part != nullptr ? &part->GetGameObject() : nullptr, owner != nullptr ? owner->nodesHolder.Get() : nullptr);
}

void NodeModelHandler::InstantlyOpenModel() {
    // Each segment belongs to the node it leaves, so opening node 5 fills the line of node 4. Node
    // 0 has no segment leading to it.
    if (const Node* owner = node.Get(); owner != nullptr && owner->ID() != 0) {
        if (const Node* previous = owner->Neighbour(-1)) {
            if (AdventureLine* line = previous->adventureLine.Get()) line->InstaFillTheLine();
        }
    }
    look.Restore();
    Engine::GameObject* model = openedModel.Get();
    if (model == nullptr) return;
    model->SetActive(true);
    model->GetTransform().SetLocalScale(Engine::Vector3::One());
}

Engine::Routine NodeModelHandler::WithAnimationOpenModel() {
    const Node* owner = node.Get();
    const AdventureLine* line = owner != nullptr ? owner->adventureLine.Get() : nullptr;
    // With no line the wait is zero seconds.
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(line != nullptr ? line->fillDuration : 0.0f);
    // Fetched after the wait, as the objects may have changed while the routine was suspended.
    Engine::GameObject* model = openedModel.Get();
    Engine::Transform* part = FocusPart();
    if (model == nullptr || part == nullptr) co_return;
    model->SetActive(true);
    // This tween is given no id, so the Kill in ScaleFocusPart passes it by. The closed materials
    // stay on until it completes.
    co_await Engine::Tweens::Scale(*part, kFocusedScale, NodeAnimationData::NodeUnfocusedModelDuration)
        .SetEase(Engine::Ease::OutBack)
        .WaitForCompletion();
    look.Restore();
    SpawnUnlockEffect();
}

void NodeModelHandler::SpawnUnlockEffect() const {
    const Node* owner = node.Get();
    const NodesHolder* holder = owner != nullptr ? owner->nodesHolder.Get() : nullptr;
    Main::Scripts::Managers::ParticleManager* effects = holder != nullptr ? holder->particleManager.Get() : nullptr;
    if (effects == nullptr) return;
    // The owner needs no test of its own: effects can only be found through it. A node at height
    // 0.5 gets its burst at 1.5.
    const Engine::Vector3 above = owner->GetTransform().Position() + Engine::Vector3::Up() * kEffectHeight;
    effects->VFX(effects->nodeUnlockedParticle, above, Engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f}), nullptr, kEffectLifetime,
                 Engine::Vector3::One());
}

void NodeModelHandler::ScaleFocusPart(float to, float duration, bool easeOut) {
    Engine::Transform* part = FocusPart();
    if (part == nullptr) return;
    // A focus change in the middle of the other one takes over from where
    // the part is; the opening pop, which is not a focus change, runs on.
    Engine::Tweens::Kill(Engine::TweenId(*this));
    // Started after the Kill, because it carries the same id and would otherwise be stopped with
    // the old one.
    Engine::Tweens::Scale(*part, to, duration)
        .SetEase(easeOut ? Engine::Ease::OutBack : Engine::Ease::InBack)
        .SetId(Engine::TweenId(*this));
}

void NodeModelHandler::FocusedAnimation() {
    const Node* owner = node.Get();
    if (owner == nullptr) return;
    if (NodesHolder* holder = owner->nodesHolder.Get()) {
        // Both indexes now name this node, so code that needs the node focused before must read it
        // ahead of this call.
        holder->currentFocusedNode = owner->ID();
        holder->previousFocusedNode = owner->ID();
    }
    if (NodeWorldCanvas* label = owner->nodeWorldCanvas.Get()) label->MoveOnScaleUp(NodeAnimationData::NodeFocusedModelDuration);
    ScaleFocusPart(kFocusedScale, NodeAnimationData::NodeFocusedModelDuration, true);
}

void NodeModelHandler::UnfocusedAnimation() {
    if (const Node* owner = node.Get()) {
        if (NodeWorldCanvas* label = owner->nodeWorldCanvas.Get()) {
            label->MoveOnScaleDown(NodeAnimationData::NodeUnfocusedModelDuration);
        }
    }
    // The InBack easing first swells a little past the starting size, then shrinks to 1.5. The
    // holder's focus indexes are left as they are.
    ScaleFocusPart(kUnfocusedScale, NodeAnimationData::NodeUnfocusedModelDuration, false);
}

} // namespace ProgressionMap
