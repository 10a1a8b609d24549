/*
 * Writes the level number and animates the label in two independent ways: the text grows in scale,
 * while the holder object moves up or down. Each method returns quietly when the object it needs
 * is missing.
 */
#include "map/NodeWorldCanvas.h"

#include "map/Node.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Text.h"

#include <string>

namespace ProgressionMap {

void NodeWorldCanvas::SetLevelText() {
    const Node* owner = node.Get();
    Engine::Text* text = levelText.Get();
    if (owner == nullptr || text == nullptr) return;
    // IDs count from 0 and levels from 1, so node 0 reads "1".
    text->SetText(std::to_string(owner->ID() + 1));
}

void NodeWorldCanvas::SetLevelTextWithAnimation(float duration, float delay) {
    SetLevelText();
    Engine::Text* text = levelText.Get();
    if (text == nullptr) return;
    Engine::Transform& transform = text->GetTransform();
    // A scale tween still running on the text would compete with the new one for the same value,
    // so it is ended before the scale is reset.
    Engine::Tweens::Kill(Engine::TweenId(transform));
    transform.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(transform, 1.0f, duration).SetDelay(delay).SetEase(Engine::Ease::OutBack);
}

void NodeWorldCanvas::MoveOnScaleUp(float duration) {
    Engine::GameObject* holder = labelHolder.Get();
    if (holder == nullptr) return;
    Engine::Tweens::Kill(Engine::TweenId(*holder));
    // The target is a fixed local height, not an offset, so repeated calls still end at
    // kRaisedHeight.
    Engine::Tweens::LocalMoveY(holder->GetTransform(), kRaisedHeight, duration).SetEase(Engine::Ease::OutBack);
}

void NodeWorldCanvas::MoveOnScaleDown(float duration) {
    Engine::GameObject* holder = labelHolder.Get();
    if (holder == nullptr) return;
    Engine::Tweens::Kill(Engine::TweenId(*holder));
    // InBack pulls slightly the other way before it moves, so the label lifts a little and then
    // sinks.
    Engine::Tweens::LocalMoveY(holder->GetTransform(), kLoweredHeight, duration).SetEase(Engine::Ease::InBack);
}

} // namespace ProgressionMap
