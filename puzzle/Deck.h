#pragma once

#include "puzzle/Card.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Tweens.h"

#include <vector>

namespace Main::Scripts::GamePlay {

// One stack of cards on the table. It holds which card lies at which
// position, decides whether it shows a full gradient, and opens and closes
// for the selection of one of its cards.
class DeckAnimationController;

class Deck final : public Engine::Component {
public:
    // Position 0 is the bottom card (the main card), the last is the top card.
    std::vector<Engine::Ref<Card>> cards;
    // The deck shows a full gradient and is locked.
    bool isCompleted = false;
    // Step from one card to the next; a horizontal deck trades the x and z parts.
    float xSpreadOffset = 0.2f;
    float zSpreadOffset = -1.0f;
    // Height step from one card to the next.
    float ySpreadOffset = 0.1f;
    // The cards run along x instead of z.
    bool isHorizontal = false;

    // Number of cards.
    [[nodiscard]] int CardCount() const noexcept { return static_cast<int>(cards.size()); }
    // The animation controller on the deck's object, found on first use;
    // nullptr when the object has none.
    [[nodiscard]] GamePlay::DeckAnimationController* DeckAnimationController();

    // Places the card one step past the current top card (on the deck's
    // position when it is the first) and appends it.
    void AddCard(Card& card);
    // Stages every card, bottom to top, face down at the deck's foot.
    void ResetCardTransforms();

    // The card at the index clamped to the deck: a negative index gives the
    // bottom card, one past the top the top card; nullptr for an empty deck.
    [[nodiscard]] Card* CardByIndex(int index) const;
    // Position of the card in this deck, or -1 when it lies elsewhere.
    [[nodiscard]] int IndexOf(const Card& card) const;

    // The cards read hue steps 0, 1, 2, ... of the main card's colour family
    // from the bottom up (each card judged by its last colour entry), and no
    // colour entry belongs to another family. An empty deck is complete.
    [[nodiscard]] bool IsFullGradient() const;
    // Position of the first card with a colour entry of another family or a
    // hue other than its position; 0 when every card is in place.
    [[nodiscard]] int FirstWrongIndex() const;
    // The lowest card carrying a colour entry with exactly this family and
    // hue, or nullptr.
    [[nodiscard]] Card* CardByColorAndHue(int colorID, int hue) const;

    // The deck opens to show a chosen card: the top card just lifts; a lower
    // one waits until the cards above it have slid aside, and lifts then if
    // it is still selected.
    void CardSelected(Card& card);
    // The chosen card is back at rest: the cards above it come back too.
    void CardReverted(Card& card);

    // The deck lays itself out at the start of the level.
    void StartAnimation();
    // The deck closes into one stack on its main card and moves aside.
    void PlayDeckCompletedAnimation();
    // An undo opens the completed deck again.
    void PlayDeckUnCompletedAnimation();
    // The level is won: the deck fans out.
    void Spread();
    // newCard flies from its deck into oldCard's place in this one; when it
    // lands it takes that place with newRevertPos as its rest, and the deck
    // tests itself for completion. Wait on the sequence for the landing.
    Engine::Sequence SwitchCard(Card& oldCard, Card& newCard, const Engine::Vector3& newRevertPos);
    // The two cards of this deck jump past each other and trade places.
    Engine::Sequence SwitchCardInside(Card& firstCard, Card& secondCard);

private:
    Engine::Ref<GamePlay::DeckAnimationController> animationController;
};

} // namespace Main::Scripts::GamePlay
