#include "puzzle/DeckAnimationController.h"

#include "puzzle/DeckCelebration.h"

#include "puzzle/Card.h"
#include "puzzle/Deck.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/MeshRenderer.h"
#include "shell/GlobalSettings.h"
#include "shell/HapticManager.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerSettings.h"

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

// With reduced motion a flight keeps its time but arcs lower.
float Motion() { return Kiln::Settings::PlayerSettings::MotionAmplitude(); }

// Counts a running show for as long as the routine that holds it lives, so
// a show that is stopped halfway stops counting too.
class ShowCount {
public:
    explicit ShowCount(int& counter) : count(counter) { ++count; }
    ~ShowCount() { --count; }
    ShowCount(const ShowCount&) = delete;
    ShowCount& operator=(const ShowCount&) = delete;

private:
    int& count;
};

} // namespace

GamePlay::Deck* DeckAnimationController::Deck() {
    if (deck.Get() == nullptr) deck = GetGameObject().GetComponent<GamePlay::Deck>();
    return deck.Get();
}

Engine::Vector3 DeckAnimationController::OpenPosition() const {
    return openPosition.value_or(GetTransform().Position());
}

void DeckAnimationController::ScalePin(float size) const {
    if (Engine::GameObject* shown = pin.Get()) {
        Engine::Tweens::Scale(shown->GetTransform(), size, pinAnimationSettings.animationDuration)
            .SetEase(pinAnimationSettings.animationCurve);
    }
}

void DeckAnimationController::StartDeckShow(Engine::Routine show) {
    deckShow.Stop();
    deckShow = StartRoutine(std::move(show));
}

void DeckAnimationController::ShowStart() {
    // The deck's open place is fixed here, so later shows move it to places, not by steps.
    openPosition = GetTransform().Position() + Engine::Vector3{xStartSpreadOffset, 0.0f, zStartSpreadOffset};
    StartDeckShow(StartShow());
}

void DeckAnimationController::ShowClosing(float landsIn) {
    StartDeckShow(ClosingShow(landsIn));
    // The deck's moment of joy runs beside the show and holds nothing up.
    if (auto* celebration = GetGameObject().GetComponent<DeckCelebration>()) celebration->Celebrate(landsIn);
}

void DeckAnimationController::ShowOpening(float delay) { StartDeckShow(OpeningShow(delay)); }

void DeckAnimationController::ShowArrival(Card& card, float delay) {
    awaitingSwitch.emplace_back(&card);
    StartRoutine(ArrivalShow(&card, delay));
}

void DeckAnimationController::ShowInsideSwitch(Card& first, Card& second, float delay) {
    awaitingSwitch.emplace_back(&first);
    awaitingSwitch.emplace_back(&second);
    StartRoutine(InsideShow(&first, &second, delay));
}

bool DeckAnimationController::AwaitsSwitch(const Card& card) const {
    return std::ranges::any_of(awaitingSwitch, [&card](const Engine::Ref<Card>& waiting) { return waiting.Get() == &card; });
}

void DeckAnimationController::StopAwaiting(const Card* card) {
    const auto found = std::ranges::find_if(awaitingSwitch, [card](const Engine::Ref<Card>& waiting) { return waiting.Get() == card; });
    if (found != awaitingSwitch.end()) awaitingSwitch.erase(found);
    std::erase_if(awaitingSwitch, [](const Engine::Ref<Card>& waiting) { return !waiting; });
}

Engine::Routine DeckAnimationController::StartShow() {
    const ShowCount counting(shows);
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    const Engine::Tween slide = Engine::Tweens::Move(GetTransform(), OpenPosition(), kDeckSlideDuration);
    co_await slide.WaitForCompletion();

    // The deck is read afresh after every wait (Deck() is empty once it is gone).
    for (int i = owner->CardCount() - 1; i >= 1; --i) {
        if ((owner = Deck()) == nullptr) co_return;
        HapticManager::Haptic(HapticType::RigidImpact);
        if (Card* card = owner->CardByIndex(i)) card->MoveToRevertPos();
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitForSeconds(kLayOutPause);
    if ((owner = Deck()) == nullptr) co_return;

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
    if (Deck() == nullptr) co_return;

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
    OnLaidOut.Invoke();
}

Engine::Routine DeckAnimationController::ClosingShow(float landsIn) {
    const ShowCount counting(shows);
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    // The switch that completed the deck lands and settles first.
    co_await Engine::WaitForSeconds(landsIn + Settings::Current().switchAnimDuration);
    ScalePin(0.0f);

    const Card* bottom = owner->CardByIndex(0);
    if (bottom == nullptr) co_return;
    const Engine::Vector3 base = bottom->RevertPos();
    for (int i = owner->CardCount() - 1; i >= 2; --i) {
        if ((owner = Deck()) == nullptr) co_return;
        Card* card = owner->CardByIndex(i);
        if (card == nullptr) continue;
        card->FollowDeck();
        Engine::Tweens::LocalMove(card->GetTransform(), {base.x, card->RevertPos().y, base.z}, kGatherDuration)
            .OnComplete([] { HapticManager::Haptic(HapticType::RigidImpact); });
        co_await Engine::NextFrame();
    }
    if ((owner = Deck()) == nullptr) co_return;
    if (Card* second = owner->CardCount() > 1 ? owner->CardByIndex(1) : nullptr) {
        second->FollowDeck();
        const Engine::Tween gather =
            Engine::Tweens::LocalMove(second->GetTransform(), {base.x, second->RevertPos().y, base.z}, kGatherDuration);
        co_await gather.WaitForCompletion();
    }

    const Engine::Vector3 aside = OpenPosition() + Engine::Vector3{xLevelEndOffset, 0.0f, zLevelEndOffset};
    co_await Engine::Tweens::Move(GetTransform(), aside, kDeckAsideDuration).WaitForCompletion();
    OnClosed.Invoke();
}

Engine::Routine DeckAnimationController::OpeningShow(float delay) {
    const ShowCount counting(shows);
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    if (delay > 0.0f) co_await Engine::WaitForSeconds(delay);
    co_await Engine::Tweens::Move(GetTransform(), OpenPosition(), kDeckAsideDuration).WaitForCompletion();
    if (Deck() == nullptr) co_return;

    if (Engine::GameObject* shown = pin.Get()) shown->SetActive(true);
    ScalePin(1.0f);

    // The fan as the deck was built: every card back to its rest position.
    // A card that a switch is about to bring back lands on its own.
    for (int i = 1; Deck() != nullptr && i < Deck()->CardCount(); ++i) {
        if (Card* card = Deck()->CardByIndex(i); card != nullptr && !AwaitsSwitch(*card)) {
            Engine::Tweens::LocalMove(card->GetTransform(), card->RevertPos(), kFanBackDuration);
        }
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitForSeconds(kFanBackDuration);
}

Engine::Routine DeckAnimationController::ArrivalShow(Engine::Ref<Card> card, float delay) {
    const ShowCount counting(shows);
    // The switch is shown once the card has landed; its settling belongs to the board's rest only.
    std::optional<ShowCount> inFlight(std::in_place, switchShows);
    if (delay > 0.0f) co_await Engine::WaitForSeconds(delay);
    StopAwaiting(card.Get());
    if (!card) co_return;
    // It flies in the deck's own space, so a deck that moves meanwhile takes it along.
    card->FollowDeck();
    Engine::Transform& flying = card->GetTransform();
    const Engine::Tween jump = Engine::Tweens::LocalJump(flying, card->RevertPos(), kSwitchJumpPower * Motion(), 1,
                                                         Settings::Current().switchAnimDuration, Engine::Axis::Z)
                                   .SetEase(Engine::Ease::InOutQuad);
    // Bonus cards show their theme the same way up on both sides, so they do not turn.
    if (!ProgressionMap::ItemPrefKeys::BonusLevelReady()) {
        const Engine::Quaternion turned = Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::Up()) * flying.Rotation();
        Engine::Tweens::Rotate(flying, turned, kSwitchTurnDuration).SetEase(Engine::Ease::Linear);
    }
    co_await jump.WaitForCompletion();
    inFlight.reset();
    co_await Settle(card);
}

Engine::Routine DeckAnimationController::InsideShow(Engine::Ref<Card> first, Engine::Ref<Card> second, float delay) {
    const ShowCount counting(shows);
    std::optional<ShowCount> inFlight(std::in_place, switchShows);
    if (delay > 0.0f) co_await Engine::WaitForSeconds(delay);
    StopAwaiting(first.Get());
    StopAwaiting(second.Get());
    const GamePlay::Deck* owner = Deck();
    if (owner == nullptr || !first || !second) co_return;
    // The arc runs across the deck line, so the two cards pass on opposite sides.
    const Engine::Axis arc = owner->isHorizontal ? Engine::Axis::Z : Engine::Axis::X;
    const float duration = Settings::Current().switchInsideAnimDuration;
    Engine::Tweens::LocalJump(first->GetTransform(), first->RevertPos(), kInsideJumpPower * Motion(), 1, duration, arc)
        .SetEase(Engine::Ease::Linear);
    const Engine::Tween other =
        Engine::Tweens::LocalJump(second->GetTransform(), second->RevertPos(), -kInsideJumpPower * Motion(), 1, duration, arc)
            .SetEase(Engine::Ease::Linear);
    co_await other.WaitForCompletion();
    inFlight.reset();
    if (!first || !second || Deck() == nullptr) co_return;
    // The lower of the two is lowered, and with it come the cards above.
    const int firstIndex = Deck()->IndexOf(*first);
    const int secondIndex = Deck()->IndexOf(*second);
    co_await Settle(firstIndex < secondIndex ? first : second);
}

Engine::Routine DeckAnimationController::Settle(Engine::Ref<Card> card) {
    if (!card) co_return;
    const Engine::Tween lowering = card->Deselect(true);
    co_await lowering.WaitForCompletion();
    // The cards that slid aside for it come back after it.
    co_await Engine::WaitForSeconds(Card::kMotionDuration);
}

void DeckAnimationController::SpreadCards() {
    if (levelEndSpreadRoutine.has_value()) return;
    levelEndSpreadRoutine = StartRoutine(LevelEndSpread());
}

Engine::Routine DeckAnimationController::LevelEndSpread() {
    const ShowCount counting(shows);
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) co_return;
    const int count = owner->CardCount();
    float elapsed = 0.0f;
    int done = 0;
    while (elapsed <= kSpreadSeconds) {
        if ((owner = Deck()) == nullptr) co_return;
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
    OnFannedOut.Invoke();
}

void DeckAnimationController::SnapToBoard(bool closed) {
    StopAllRoutines();
    deckShow = {};
    levelEndSpreadRoutine.reset();
    GamePlay::Deck* owner = Deck();
    if (owner == nullptr) return;
    // Running motions end at their end values first, so none of them moves a card afterwards.
    Engine::Tweens::Complete(GetGameObject());
    for (int i = 0; i < owner->CardCount(); ++i) {
        Card* card = owner->CardByIndex(i);
        if (card == nullptr) continue;
        Engine::Tweens::Complete(card->GetGameObject());
        card->FollowDeck();
        card->GetTransform().SetLocalPosition(card->RevertPos());
    }
    awaitingSwitch.clear();
    const Engine::Vector3 aside = closed ? Engine::Vector3{xLevelEndOffset, 0.0f, zLevelEndOffset} : Engine::Vector3::Zero();
    GetTransform().SetPosition(OpenPosition() + aside);
}

} // namespace Main::Scripts::GamePlay
