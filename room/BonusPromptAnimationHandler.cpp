/*
 * Records the local position, rotation and scale of two cards when the component is enabled, then
 * starts their animation, and on disable stops it and writes those values back through the private
 * fields the two methods share.
 */
#include "room/BonusPromptAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "rewards/CardSwapIllustration.h"

namespace Main::Scripts::UserInterface {

void BonusPromptAnimationHandler::OnEnable() {
    CardSwapIllustration* cards = animation.Get();
    if (cards == nullptr || !cards->card1 || !cards->card2) return;
    // Stopped before the transforms are read, so that a swap already running does not go on while
    // its cards are measured.
    cards->Stop();
    const Engine::Transform& one = cards->card1->GetTransform();
    const Engine::Transform& two = cards->card2->GetTransform();
    _card1Pos = one.LocalPosition();
    _card2Pos = two.LocalPosition();
    _card1Rot = one.LocalEulerAngles();
    _card2Rot = two.LocalEulerAngles();
    _card1Scale = one.LocalScale();
    _card2Scale = two.LocalScale();
    remembered = true;
    cards->Play();
}

void BonusPromptAnimationHandler::OnDisable() {
    CardSwapIllustration* cards = animation.Get();
    if (cards == nullptr) return;
    cards->Stop();
    // Until one OnEnable has got as far as the capture, the fields hold no pose of these cards, so
    // nothing is written back.
    if (!remembered || !cards->card1 || !cards->card2) return;
    // A flight under way would carry a card off again after it was put back.
    Engine::Tweens::Kill(Engine::TweenId(*cards->card1));
    Engine::Tweens::Kill(Engine::TweenId(*cards->card2));
    Engine::Transform& one = cards->card1->GetTransform();
    Engine::Transform& two = cards->card2->GetTransform();
    one.SetLocalPosition(_card1Pos);
    two.SetLocalPosition(_card2Pos);
    one.SetLocalEulerAngles(_card1Rot);
    two.SetLocalEulerAngles(_card2Rot);
    one.SetLocalScale(_card1Scale);
    two.SetLocalScale(_card2Scale);
}

} // namespace Main::Scripts::UserInterface
