/*
 * Moves one card by tweens measured mostly from revertPos, a rest position in the deck's local
 * space. Joining a deck sets the owner, the parent and then the rest, and later motions build on
 * those. Selection flags change here at once, while opening and closing the deck around the card
 * is handed to the deck through CardSelected and CardReverted. References to the deck and the card
 * are checked at each use, since either may be gone when a tween ends.
 */
#include "puzzle/Card.h"

#include "puzzle/Deck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shell/HapticManager.h"

namespace Main::Scripts::GamePlay {

namespace {

using Kiln::Haptic::HapticManager;
using Kiln::Haptic::HapticType;

// The main card's wobble: each half swings there and back twice this fast.
constexpr float kWobbleSwing = 0.05f;
constexpr float kWobbleTurn = 7.5f;
constexpr float kWobbleShift = 0.1f;
constexpr float kStagingDuration = 0.3f;

} // namespace

void Card::OnAddedToDeck(GamePlay::Deck& owner) {
    deck = &owner;
    FollowDeck();
    // Must follow the change of parent: the local position read here is then relative to the new
    // deck.
    ChangeRevertPos();
}

void Card::SetDeck(GamePlay::Deck& owner) { deck = &owner; }

void Card::FollowDeck() {
    if (GamePlay::Deck* owner = deck.Get(); owner != nullptr && GetTransform().Parent() != &owner->GetTransform()) {
        GetTransform().SetParent(&owner->GetTransform(), true);
    }
}

void Card::ChangeRevertPos() { revertPos = GetTransform().LocalPosition(); }

void Card::CompleteMotions() { Engine::Tweens::Complete(GetGameObject()); }

void Card::Select(bool expandDeck) {
    // Settling comes before the flag changes, because finishing an earlier Deselect can run its
    // CardReverted callback, which should not meet a card already marked as up.
    CompleteMotions();
    isCardUp = true;
    // The lift itself is not started here; the card only informs its deck.
    if (expandDeck && Deck() != nullptr) Deck()->CardSelected(*this);
    HapticManager::Haptic(HapticType::Selection);
}

Engine::Tween Card::Deselect(bool sendRevertData) {
    CompleteMotions();
    isCardUp = false;
    Engine::Tween back = Revert();
    if (sendRevertData) {
        // The callback holds a Ref rather than this, so a card destroyed during the motion is
        // skipped. It also looks up the deck on completion, so a card that changed decks meanwhile
        // reports to its new one.
        back.OnComplete([self = Engine::Ref<Card>(this)] {
            Card* card = self.Get();
            if (card != nullptr && card->Deck() != nullptr) card->Deck()->CardReverted(*card);
        });
    }
    HapticManager::Haptic(HapticType::SoftImpact);
    return back;
}

Engine::Tween Card::Revert() {
    CompleteMotions();
    return Engine::Tweens::LocalMove(GetTransform(), revertPos, kMotionDuration).SetEase(Engine::Ease::Linear);
}

Engine::Tween Card::MoveUp() {
    CompleteMotions();
    // Measured from the rest height, not the current one, so repeated calls don't stack: a rest at
    // 0.2 always lifts to 0.7.
    return Engine::Tweens::LocalMoveY(GetTransform(), revertPos.y + kLiftHeight, kMotionDuration)
        .SetEase(Engine::Ease::Linear);
}

Engine::Tween Card::SlideDown() {
    CompleteMotions();
    // Read after settling, so a slide cut short still counts in full and successive slides add up.
    // The rest position is not touched, which is how Revert can bring the card back.
    const Engine::Vector3 from = GetTransform().LocalPosition();
    const GamePlay::Deck* owner = Deck();
    const float xStep = owner != nullptr ? owner->xSpreadOffset : 0.0f;
    const float zStep = owner != nullptr ? owner->zSpreadOffset : 0.0f;
    // A horizontal deck trades its steps' x and z parts and opens by half a step.
    const bool horizontal = owner != nullptr && owner->isHorizontal;
    // With xSpreadOffset 0.4 and zSpreadOffset 0.2, a horizontal deck moves the card by 0.1 in x
    // and -0.2 in z; any other deck moves it by 0.4 and 0.2. Without a deck both steps are 0 and
    // the card stays put.
    const Engine::Vector3 to = horizontal ? Engine::Vector3{from.x + 0.5f * zStep, from.y, from.z - 0.5f * xStep}
                                          : Engine::Vector3{from.x + xStep, from.y, from.z + zStep};
    return Engine::Tweens::LocalMove(GetTransform(), to, kMotionDuration).SetEase(Engine::Ease::Linear);
}

void Card::PlayMainCardAnimation() {
    HapticManager::Haptic(HapticType::Failure);
    // The angles and position below become the point the wobble returns to, so they must be read
    // from a settled card; taken in mid-swing, they would leave it tilted or shifted.
    CompleteMotions();
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 euler = transform.LocalEulerAngles();
    const Engine::Ref<Card> self(this);

    // Two yoyo loops go out and back in 0.05 seconds each, ending at the starting angle. The
    // second half then swings to the other side, so a card at 10 degrees turns to 2.5, back, to
    // 17.5 and back.
    Engine::Tweens::LocalRotate(transform, {euler.x, euler.y - kWobbleTurn, euler.z}, kWobbleSwing)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self, euler] {
            if (Card* card = self.Get()) card->Wobble({euler.x, euler.y + kWobbleTurn, euler.z});
        });
    Engine::Tweens::LocalMoveX(transform, transform.LocalPosition().x - kWobbleShift, kWobbleSwing)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self] {
            if (Card* card = self.Get()) card->Shift(kWobbleShift);
        });
}

// Takes absolute target angles, whereas Shift takes an offset from where the card stands.
void Card::Wobble(const Engine::Vector3& euler) {
    Engine::Tweens::LocalRotate(GetTransform(), euler, kWobbleSwing)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::Linear);
}

void Card::Shift(float x) {
    Engine::Tweens::LocalMoveX(GetTransform(), GetTransform().LocalPosition().x + x, kWobbleSwing)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::Linear);
}

void Card::SetTransformForAnimation() {
    CompleteMotions();
    Engine::Transform& transform = GetTransform();
    transform.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    // The height is negated from its current value, so a second call would flip the card back
    // above the deck.
    transform.SetLocalPosition({0.0f, -transform.LocalPosition().y, 0.0f});
}

Engine::Tween Card::MoveToRevertPos() {
    CompleteMotions();
    // Only the height is mirrored: a rest of (1, 0.3, 2) leads to (1, -0.3, 2). A card staged from
    // its rest therefore slides level. Its rotation and revertPos stay as they are.
    return Engine::Tweens::LocalMove(GetTransform(), {revertPos.x, -revertPos.y, revertPos.z}, kStagingDuration)
        .SetEase(Engine::Ease::Linear);
}

void Card::SetMaterial(const Engine::Color& color, std::string_view /*texture*/) {
    if (Engine::MeshRenderer* surface = renderer.Get()) surface->GetMaterial().SetColor(color);
}

void Card::ShowStepMark(bool shown) {
    Engine::MeshRenderer* surface = renderer.Get();
    if (surface == nullptr) return;
    const bool known = !colorDataList.colorData.empty();
    // -1 stands for no mark, because 0 is a real step, that of a deck's bottom card. A card
    // without colour entries gets -1 even when the mark is asked for.
    const float step = shown && known ? static_cast<float>(colorDataList.colorData.front().colorHue) : -1.0f;
    surface->GetMaterial().SetFloat("_StepMark", step);
}

} // namespace Main::Scripts::GamePlay
