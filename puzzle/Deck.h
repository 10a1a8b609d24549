#pragma once

#include "puzzle/BoardRules.h"
#include "puzzle/Card.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Tweens.h"

#include <vector>

namespace Main::Scripts::GamePlay {

// One stack of cards on the table. It holds which card lies at which
// position and reads itself by the board's rules; it opens and closes for
// the selection of one of its cards. Only the decks controller changes
// which card lies where.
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
    [[nodiscard]] GamePlay::DeckAnimationController* DeckAnimationController() const;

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

    // The deck read as a board of one deck (BoardRules).
    [[nodiscard]] static int DeckCount() noexcept { return 1; }
    [[nodiscard]] int CardCount(int /*deck*/) const noexcept { return CardCount(); }
    [[nodiscard]] const CardColorDataList* ColorsAt(int deck, int position) const;

    // The cards read hue steps 0, 1, 2, ... of the main card's colour family
    // from the bottom up (BoardRules::IsFullGradient).
    [[nodiscard]] bool IsFullGradient() const;
    // Position of the first card out of place; 0 when every card is in place.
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

private:
    mutable Engine::Ref<GamePlay::DeckAnimationController> animationController;
};

} // namespace Main::Scripts::GamePlay
