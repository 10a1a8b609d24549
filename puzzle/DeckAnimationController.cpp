#include "puzzle/DeckAnimationController.h"

#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/DecksController.h"
#include "puzzle/GameStates.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/MeshRenderer.h"
#include "shell/GlobalSettings.h"
#include "shell/HapticManager.h"
#include "shell/ItemPrefKeys.h"

#include <algorithm>

namespace Main::Scripts::GamePlay {

namespace {

using Kiln::Haptic::HapticManager;
using Kiln::Haptic::HapticType;
using Settings = GlobalSettings::GlobalSettings;

constexpr float kDeckSlideDuration = 0.2f;
constexpr float kLayOutPause = 0.21f;
constexpr float kRiseDuration = 0.8f;
constexpr float kTurnUpDuration = 0.5f;
constexpr float kBeforePinPause = 0.2f;
constexpr float kPinLift = 2.0f;
constexpr float kAfterPinPause = 0.8f;
constexpr float kGatherDuration = 0.3f;
constexpr float kDeckAsideDuration = 0.3f;
constexpr float kFanBackDuration = 0.3f;
constexpr float kSwitchJumpPower = 2.5f;
constexpr float kSwitchTurnDuration = 0.3f;
constexpr float kInsideJumpPower = 1.3f;
constexpr float kSpreadSeconds = 1.0f;

Engine::Tween MoveDeckBy(Engine::Transform& deck, const Engine::Vector3& offset, float duration) {
    return Engine::Tweens::Move(deck, deck.Position() + offset, duration);
}

} // namespace

GamePlay::Deck* DeckAnimationController::Deck() {
    if (deck.Get() == nullptr) deck = GetGameObject().GetComponent<GamePlay::Deck>();
    return deck.Get();
}

void DeckAnimationController::ScalePin(float size) const {
    if (Engine::GameObject* shown = pin.Get()) {
        Engine::Tweens::Scale(shown->GetTransform(), size, pinAnimationSettings.animationDuration)
            .SetEase(pinAnimationSettings.animationCurve);
    }
}

Engine::Routine DeckAnimationController::DeckStartAnimation() {
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    const Engine::Tween slide =
        MoveDeckBy(GetTransform(), {xStartSpreadOffset, 0.0f, zStartSpreadOffset}, kDeckSlideDuration);
    co_await slide.WaitForCompletion();

    for (int i = owner->CardCount() - 1; i >= 1; --i) {
        HapticManager::Haptic(HapticType::RigidImpact);
        if (Card* card = owner->CardByIndex(i)) card->MoveToRevertPos();
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitForSeconds(kLayOutPause);

    // Decks that run towards the player turn their cards up the other way,
    // so every card turns over towards the deck's open end.
    const bool turnBack = owner->isHorizontal && owner->zSpreadOffset < 0.0f;
    const float uprightAngle = turnBack ? 0.0f : 360.0f;
    for (int i = owner->CardCount() - 1; i >= 0; --i) {
        Card* card = owner->CardByIndex(i);
        if (card == nullptr) continue;
        Engine::Transform& transform = card->GetTransform();
        Engine::Tweens::LocalMoveY(transform, owner->ySpreadOffset * static_cast<float>(i), kRiseDuration)
            .SetEase(Engine::Ease::OutQuart);
        Engine::Tweens::To([] { return 180.0f; },
                           [&transform](float angle) { transform.SetLocalEulerAngles({0.0f, 0.0f, angle}); },
                           uprightAngle, kTurnUpDuration)
            .SetEase(Engine::Ease::InOutQuad)
            .SetTarget(card->GetGameObject());
    }
    co_await Engine::WaitForSeconds(kBeforePinPause);

    if (Engine::GameObject* shown = pin.Get()) {
        shown->SetActive(true);
        if (auto* look = shown->GetComponentInChildren<Engine::MeshRenderer>(true)) look->SetCastShadows(true);
        Engine::Transform& pinTransform = shown->GetTransform();
        pinTransform.SetPosition(pinTransform.Position() + pinTransform.Up() * kPinLift);
        ScalePin(1.0f);
        Engine::Tweens::Move(pinTransform, pinEndPos, pinAnimationSettings.animationDuration)
            .SetEase(pinAnimationSettings.animationCurve);
    }
    co_await Engine::WaitForSeconds(kAfterPinPause);

    if (DecksController* decks = DecksController::Instance()) decks->DeckFinishedStartAnimation(*owner);
}

Engine::Routine DeckAnimationController::DeckCompletedAnimation() {
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    // The swap that completed the deck lands first.
    co_await Engine::WaitForSeconds(Settings::switchAnimDuration);
    ScalePin(0.0f);

    const Card* bottom = owner->CardByIndex(0);
    if (bottom == nullptr) co_return;
    const Engine::Vector3 base = bottom->GetTransform().LocalPosition();
    for (int i = owner->CardCount() - 1; i >= 2; --i) {
        Card* card = owner->CardByIndex(i);
        if (card == nullptr) continue;
        Engine::Transform& transform = card->GetTransform();
        Engine::Tweens::LocalMove(transform, {base.x, transform.LocalPosition().y, base.z}, kGatherDuration)
            .OnComplete([] { HapticManager::Haptic(HapticType::RigidImpact); });
        co_await Engine::NextFrame();
    }
    if (Card* second = owner->CardCount() > 1 ? owner->CardByIndex(1) : nullptr) {
        Engine::Transform& last = second->GetTransform();
        const Engine::Tween gather =
            Engine::Tweens::LocalMove(last, {base.x, last.LocalPosition().y, base.z}, kGatherDuration);
        co_await gather.WaitForCompletion();
    }

    const Engine::Tween aside = MoveDeckBy(GetTransform(), {xLevelEndOffset, 0.0f, zLevelEndOffset}, kDeckAsideDuration);
    co_await aside.WaitForCompletion();
    if (DecksController* decks = DecksController::Instance()) decks->DeckCompletedAnimationOver();
}

Engine::Routine DeckAnimationController::DeckUnCompletedAnimation() {
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    const Engine::Tween back =
        MoveDeckBy(GetTransform(), {-xLevelEndOffset, 0.0f, -zLevelEndOffset}, kDeckAsideDuration);
    co_await back.WaitForCompletion();

    if (Engine::GameObject* shown = pin.Get()) shown->SetActive(true);
    ScalePin(1.0f);

    // The fan as the deck was built: a horizontal deck trades the x and z parts.
    const float xStep = owner->isHorizontal ? owner->zSpreadOffset : owner->xSpreadOffset;
    const float zStep = owner->isHorizontal ? owner->xSpreadOffset : owner->zSpreadOffset;
    for (int i = 1; i < owner->CardCount(); ++i) {
        if (Card* card = owner->CardByIndex(i)) {
            Engine::Transform& transform = card->GetTransform();
            const float step = static_cast<float>(i);
            Engine::Tweens::LocalMove(transform, {xStep * step, transform.LocalPosition().y, zStep * step},
                                      kFanBackDuration);
        }
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitForSeconds(kFanBackDuration);
    owner->isCompleted = false;
}

Engine::Sequence DeckAnimationController::SwitchCard(Card& oldCard, Card& newCard, const Engine::Vector3& newRevertPos) {
    GamePlay::Deck* owner = Deck();
    const int index = owner != nullptr ? owner->IndexOf(oldCard) : -1;
    if (index < 0) return {};
    const Engine::Vector3 landing = owner->CardByIndex(index)->GetTransform().Position();
    Engine::Transform& flying = newCard.GetTransform();

    const Engine::Tween jump = Engine::Tweens::Jump(flying, landing, kSwitchJumpPower, 1, Settings::switchAnimDuration,
                                                    Engine::Axis::Z)
                                   .SetEase(Engine::Ease::InOutQuad);
    // Bonus cards show their theme the same way up on both sides, so they do not turn.
    if (!ProgressionMap::ItemPrefKeys::BonusLevelReady()) {
        const Engine::Quaternion turned = Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::Up()) * flying.Rotation();
        Engine::Tweens::Rotate(flying, turned, kSwitchTurnDuration).SetEase(Engine::Ease::Linear);
    }
    return Engine::Tweens::Sequence().Append(jump).SetTarget(*this).OnComplete(
        [this, card = Engine::Ref<Card>(&newCard), index, newRevertPos] { LandSwitchedCard(card, index, newRevertPos); });
}

void DeckAnimationController::LandSwitchedCard(Engine::Ref<Card> newCard, int index, Engine::Vector3 newRevertPos) {
    GamePlay::Deck* owner = Deck();
    Card* card = newCard.Get();
    if (owner == nullptr || card == nullptr || index >= owner->CardCount()) return;
    owner->cards[static_cast<std::size_t>(index)] = card;
    card->OnAddedToDeck(*owner);
    card->SetRevertPos(newRevertPos);
    card->Deselect(true);
    CheckCompleted();
}

Engine::Sequence DeckAnimationController::SwitchCardInside(Card& firstCard, Card& secondCard) {
    const GamePlay::Deck* owner = Deck();
    if (owner == nullptr || owner->IndexOf(firstCard) < 0 || owner->IndexOf(secondCard) < 0) return {};
    // The arc runs across the deck line, so the two cards pass on opposite sides.
    const Engine::Axis arc = owner->isHorizontal ? Engine::Axis::Z : Engine::Axis::X;
    const float duration = Settings::switchInsideAnimDuration;
    const Engine::Vector3 firstPlace = firstCard.GetTransform().Position();
    const Engine::Vector3 secondPlace = secondCard.GetTransform().Position();

    const Engine::Tween first = Engine::Tweens::Jump(firstCard.GetTransform(), secondPlace, kInsideJumpPower, 1, duration, arc)
                                    .SetEase(Engine::Ease::Linear);
    const Engine::Tween second =
        Engine::Tweens::Jump(secondCard.GetTransform(), firstPlace, -kInsideJumpPower, 1, duration, arc)
            .SetEase(Engine::Ease::Linear);
    return Engine::Tweens::Sequence().Append(first).Join(second).SetTarget(*this).OnComplete(
        [this, one = Engine::Ref<Card>(&firstCard), other = Engine::Ref<Card>(&secondCard)] {
            LandSwitchedInside(one, other);
        });
}

void DeckAnimationController::LandSwitchedInside(Engine::Ref<Card> firstCard, Engine::Ref<Card> secondCard) {
    GamePlay::Deck* owner = Deck();
    Card* first = firstCard.Get();
    Card* second = secondCard.Get();
    if (owner == nullptr || first == nullptr || second == nullptr) return;
    const int firstIndex = owner->IndexOf(*first);
    const int secondIndex = owner->IndexOf(*second);
    if (firstIndex < 0 || secondIndex < 0) return;

    owner->cards[static_cast<std::size_t>(firstIndex)] = second;
    owner->cards[static_cast<std::size_t>(secondIndex)] = first;
    const Engine::Vector3 firstRest = first->RevertPos();
    first->SetRevertPos(second->RevertPos());
    second->SetRevertPos(firstRest);
    owner->CardByIndex(std::min(firstIndex, secondIndex))->Deselect(true);
    first->SetIsCardUp(false);
    second->SetIsCardUp(false);
    CheckCompleted();
}

void DeckAnimationController::CheckCompleted() {
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr || !owner->IsFullGradient()) return;
    owner->isCompleted = true;
    if (DecksController* decks = DecksController::Instance()) decks->DeckCompleted(*owner);
}

void DeckAnimationController::SpreadCards() {
    if (levelEndSpreadRoutine.has_value()) return;
    levelEndSpreadRoutine = StartRoutine(LevelEndSpread());
}

Engine::Routine DeckAnimationController::LevelEndSpread() {
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    const int count = owner->CardCount();
    float elapsed = 0.0f;
    int done = 0;
    while (elapsed <= kSpreadSeconds) {
        elapsed += GetWorld().Time().deltaTime;
        // Cards fan out bottom first; the ones still moving are those above `done`.
        const int lowestMoving = done + 1;
        for (int i = count - 1; i >= lowestMoving; --i) {
            const float t = std::clamp(elapsed * static_cast<float>(count) / static_cast<float>(i), 0.0f, 1.0f);
            if (Card* card = owner->CardByIndex(i)) {
                Engine::Transform& transform = card->GetTransform();
                Engine::Vector3 position = transform.LocalPosition();
                const float along = t * owner->zSpreadOffset * static_cast<float>(i);
                (owner->isHorizontal ? position.x : position.z) = along;
                transform.SetLocalPosition(position);
            }
            if (t >= 1.0f) {
                ++done;
                HapticManager::Haptic(HapticType::RigidImpact);
            }
        }
        co_await Engine::NextFrame();
    }
    if (Managers::GameStates* states = Managers::GameStates::Instance()) states->SuccessGame(false);
}

} // namespace Main::Scripts::GamePlay
