#pragma once

#include "puzzle/Card.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Main::Scripts::GamePlay {

// One stack of cards on the table. It holds which card lies at which
// position, decides whether it shows a full gradient, and opens and closes
// for the selection of one of its cards.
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

    // Places the card one step past the current top card (on the deck's
    // position when it is the first) and appends it.
    void AddCard(Card& card);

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
};

} // namespace Main::Scripts::GamePlay
