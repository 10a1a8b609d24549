/*
 * Drives the node at the end of the map from its saved state and from touches. At the start the
 * model gets its closed look, the save is turned into a type, and SetFinalNode hands over to the
 * state component for that type. Those components work through the model, which restores the
 * materials, shows the number and makes the node touchable. A released touch comes back as a
 * delayed event that switches the type to Clicked and runs the same dispatch.
 */
#include "map/FinalNode.h"

#include "map/AdventureLine.h"
#include "map/Node.h"
#include "map/NodeAnimationData.h"
#include "map/NodeModelHandler.h"
#include "map/NodesHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Text.h"
#include "shell/HapticManager.h"
#include "shell/Helper.h"
#include "shell/NodePrefKeys.h"

#include <stdexcept>
#include <string>

namespace ProgressionMap::FinalNode {

namespace {

// The final node's punch: scale, seconds, vibrato and elasticity.
constexpr float kPunch = 0.2f;
constexpr float kPunchDuration = 0.5f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
// Seconds the label takes to grow in.
constexpr float kLabelGrowDuration = 0.5f;

// Hands the tween back so that the caller can hang its own completion on it; OnlyModelAnimation
// has none and drops it.
Engine::Tween Punch(Engine::GameObject& model) {
    Engine::Tweens::Complete(Engine::TweenId(model));
    return Engine::Tweens::PunchScale(model.GetTransform(), {kPunch, kPunch, kPunch}, kPunchDuration, kPunchVibrato,
                                      kPunchElasticity)
        .SetEase(Engine::Ease::OutBack);
}

} // namespace

void FinalNodeModel::SetNodeMaterial() {
    const FinalNode* owner = finalNode.Get();
    look.Close(openedModel.Get(), owner != nullptr ? owner->nodesHolder.Get() : nullptr);
}

void FinalNodeModel::InstantlyOpenModel() {
    // The materials come back even without an owner; the label and the touch switch need one.
    look.Restore();
    FinalNode* owner = finalNode.Get();
    if (owner == nullptr) return;
    if (FinalNodeWorldCanvas* label = owner->finalNodeWorldCanvas.Get()) label->SetInstantlyText(NodePrefKeys::FinalNodeID());
    owner->SetClickable(true);
}

void FinalNodeModel::AnimationOpenModel() {
    Engine::GameObject* model = openedModel.Get();
    if (model == nullptr) return;
    // The closed look stays on for the half second of the punch. Materials, label and touch change
    // together at its end, so the node cannot be clicked while it is still opening.
    Punch(*model).OnComplete([this] {
        look.Restore();
        FinalNode* owner = finalNode.Get();
        if (owner == nullptr) return;
        if (FinalNodeWorldCanvas* label = owner->finalNodeWorldCanvas.Get()) {
            label->SetLevelTextWithAnimation(NodePrefKeys::FinalNodeID(), 0.0f);
        }
        owner->SetClickable(true);
    });
}

void FinalNodeModel::OnlyModelAnimation() {
    if (Engine::GameObject* model = openedModel.Get()) (void)Punch(*model);
}

void FinalNodeWorldCanvas::SetInstantlyText(int level) {
    if (Engine::GameObject* holder = canvasHolder.Get()) holder->SetActive(true);
    if (Engine::Text* text = levelText.Get()) text->SetText(std::to_string(level));
}

void FinalNodeWorldCanvas::SetLevelTextWithAnimation(int level, float delay) {
    // The canvas is switched on and the number written first, so that the growth from 0 to 1 below
    // shows the right text. The opening passes a delay of 0, which starts the growth as the punch
    // ends.
    SetInstantlyText(level);
    Engine::Text* text = levelText.Get();
    if (text == nullptr) return;
    Engine::Transform& transform = text->GetTransform();
    Engine::Tweens::Kill(Engine::TweenId(transform));
    transform.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(transform, 1.0f, kLabelGrowDuration).SetDelay(delay).SetEase(Engine::Ease::OutBack);
}

void FinalNodeClickedState::ClickAction() {
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Selection);
    Engine::Log::Info("Final Node Clicked State");
    const FinalNode* owner = finalNode.Get();
    if (FinalNodeModel* model = owner != nullptr ? owner->finalNodeModel.Get() : nullptr) model->OnlyModelAnimation();
}

void FinalNodeUnlockedState::UnlockedAction() {
    // The owner and model are looked up when the delay ends, not now. Touch is not switched on
    // here; the opening does that when its punch completes.
    Kiln::Utilities::Helper::InvokeAction(
        *this,
        [this] {
            const FinalNode* owner = finalNode.Get();
            if (FinalNodeModel* model = owner != nullptr ? owner->finalNodeModel.Get() : nullptr) model->AnimationOpenModel();
        },
        NodeAnimationData::NodeAdventureLineDuration);
    Engine::Log::Info("Final Node Unlocked State");
}

void FinalNodePlayedState::PlayedAction() {
    Engine::Log::Info("Final Node Played State");
    FinalNode* owner = finalNode.Get();
    if (owner == nullptr) return;
    if (FinalNodeModel* model = owner->finalNodeModel.Get()) model->InstantlyOpenModel();
    // InstantlyOpenModel does this too, but a node without a model would otherwise stay
    // untouchable.
    owner->SetClickable(true);
    const NodesHolder* holder = owner->nodesHolder.Get();
    // The segment leading here belongs to the last level node: with 40 nodes that is index 39.
    const Node* last = holder != nullptr ? holder->NodeAt(holder->NodeCount() - 1) : nullptr;
    AdventureLine* line = last != nullptr ? last->adventureLine.Get() : nullptr;
    if (line == nullptr) return;
    line->InstaFillTheLine();
    line->InstaSendFigureToCurrentNode();
}

FinalNodeType FinalNode::TypeFromSave() {
    const int number = NodePrefKeys::FinalNodeID();
    // Tested first because the number 40 also passes the next test. Ready with 40 gives Unlocked,
    // 40 without ready gives Closed, and 41 gives Played whether ready or not.
    if (NodePrefKeys::FinalNodeReady() && number == NodePrefKeys::LevelNodeCount) return FinalNodeType::Unlocked;
    if (number <= NodePrefKeys::LevelNodeCount) return FinalNodeType::Closed;
    return FinalNodeType::Played;
}

void FinalNode::Start() { WakeUpLogic(); }

void FinalNode::OnEnable() {
    // The subscription lasts while the component is enabled, since OnDisable resets it; a click
    // raised while it is disabled does not reach this handler.
    clicked = OnFinalNodeClicked.Subscribe([this] {
        currentFinalNodeType = FinalNodeType::Clicked;
        SetFinalNode();
    });
}

void FinalNode::OnDisable() { clicked.Reset(); }

void FinalNode::WakeUpLogic() {
    // Has to come before the state acts: opening restores the materials that this call remembers,
    // and doing it later would put the closed look over an opened node.
    if (FinalNodeModel* model = finalNodeModel.Get()) model->SetNodeMaterial();
    currentFinalNodeType = TypeFromSave();
    SetFinalNode();
}

void FinalNode::SetFinalNode() {
    switch (currentFinalNodeType) {
    case FinalNodeType::Closed: SetClickable(false); return;
    case FinalNodeType::Unlocked:
        if (FinalNodeUnlockedState* state = finalNodeUnlockedState.Get()) state->UnlockedAction();
        return;
    case FinalNodeType::Clicked:
        if (FinalNodeClickedState* state = finalNodeClickedState.Get()) state->ClickAction();
        return;
    case FinalNodeType::Played:
        if (FinalNodePlayedState* state = finalNodePlayedState.Get()) state->PlayedAction();
        return;
    default: break;
    }
    throw std::out_of_range("finalNodeType: " + std::to_string(static_cast<std::int32_t>(currentFinalNodeType)) +
                            " is no state of the final node");
}

void FinalNode::SwitchState(FinalNodeType finalNodeType) {
    // Stored first because SetFinalNode reads the type from the field.
    currentFinalNodeType = finalNodeType;
    SetFinalNode();
}

void FinalNode::SetClickable(bool state) {
    // The flag is kept apart from the collider because FinalNodeOnClicked asks for it, so touches
    // are refused even when no collider object is set.
    canClickable = state;
    if (Engine::GameObject* collider = clickableCollider.Get()) collider->SetActive(state);
}

void FinalNodeOnClicked::OnTouchReleased() {
    FinalNode* node = finalNode.Get();
    if (node == nullptr || !node->CanClickable()) return;
    if (const NodesHolder* holder = node->nodesHolder.Get()) {
        // The focused level node reacts at the moment of release, ahead of the final node's own
        // punch. Having no holder, focused node or model just skips this step; the click still
        // goes out.
        if (const Node* focused = holder->NodeAt(holder->previousFocusedNode)) {
            if (NodeModelHandler* model = focused->nodeModelHandler.Get()) model->UnfocusedAnimation();
        }
    }
    // Whether touches are accepted is decided at release and not asked again after the delay. The
    // node itself is looked up again, as it may be gone by then.
    Kiln::Utilities::Helper::InvokeAction(
        *this,
        [this] {
            if (FinalNode* clicked = finalNode.Get()) clicked->OnFinalNodeClicked.Invoke();
        },
        kClickDelay);
}

} // namespace ProgressionMap::FinalNode
