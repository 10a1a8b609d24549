/*
 * Keeps a stack's order in one vector of card references and places, looks up and moves cards by
 * their position in it. For the rule checks the deck passes itself to BoardRules as deck 0, with
 * ColorsAt supplying the colours. Selecting or reverting a card first finds its position, then
 * moves either that card, if it is on top, or the ones above it.
 */
#include "puzzle/Deck.h"

#include "puzzle/DeckAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Main::Scripts::GamePlay {


void Deck::AddCard(Card& card) {
    Engine::Transform& placed = card.GetTransform();
    if (const Card* top = CardByIndex(CardCount() - 1)) {
        // With the default offsets, a card placed on one at (0, 0, 0) goes to (0.2, 0.1, -1), or
        // to (-1, 0.1, 0.2) in a horizontal deck.
        const Engine::Vector3 step = isHorizontal ? Engine::Vector3{zSpreadOffset, ySpreadOffset, xSpreadOffset}
                                                  : Engine::Vector3{xSpreadOffset, ySpreadOffset, zSpreadOffset};
        placed.SetPosition(top->GetTransform().Position() + step);
    } else {
        placed.SetPosition(GetTransform().Position());
    }
    // Appended only after placing, because the code above needs the last index to mean the old top
    // card.
    cards.emplace_back(&card);
    card.OnAddedToDeck(*this);
}

GamePlay::DeckAnimationController* Deck::DeckAnimationController() const {
    if (animationController.Get() == nullptr) {
        animationController = GetGameObject().GetComponent<GamePlay::DeckAnimationController>();
    }
    return animationController.Get();
}

void Deck::ResetCardTransforms() {
    for (const Engine::Ref<Card>& reference : cards) {
        if (Card* card = reference.Get()) card->SetTransformForAnimation();
    }
}

Card* Deck::CardByIndex(int index) const {
    // Must come before the clamp: with no cards the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (cards.empty()) return nullptr;
    return cards[static_cast<std::size_t>(std::clamp(index, 0, CardCount() - 1))].Get();
}

int Deck::IndexOf(const Card& card) const {
    for (int i = 0; i < CardCount(); ++i) {
        if (cards[static_cast<std::size_t>(i)].Get() == &card) return i;
    }
    return -1;
}

const CardColorDataList* Deck::ColorsAt(int /*deck*/, int position) const {
    // Positions outside the deck give nullptr here, not the nearest card as in CardByIndex.
    if (position < 0 || position >= CardCount()) return nullptr;
    const Card* card = cards[static_cast<std::size_t>(position)].Get();
    return card != nullptr ? &card->colorDataList : nullptr;
}

bool Deck::IsFullGradient() const { return BoardRules::IsFullGradient(*this, 0); }

int Deck::FirstWrongIndex() const { return BoardRules::FirstWrongIndex(*this, 0); }

Card* Deck::CardByColorAndHue(int colorID, int hue) const {
    const std::optional<int> position = BoardRules::FindCard(*this, 0, colorID, hue);
    return position ? CardByIndex(*position) : nullptr;
}

void Deck::CardSelected(Card& card) {
    const int chosen = IndexOf(card);
    if (chosen < 0) return;
    const int top = CardCount() - 1;
    if (chosen == top) {
        card.MoveUp();
        return;
    }
    for (int i = chosen + 1; i <= top; ++i) {
        Card* above = cards[static_cast<std::size_t>(i)].Get();
        if (above == nullptr) continue;
        const Engine::Tween slide = above->SlideDown();
        // Only the top card's slide carries the callback: in a deck of five with card 2 chosen,
        // cards 3 and 4 slide and the end of 4's slide triggers the lift.
        if (i != top) continue;
        // The player may have lowered the card again while the deck opened.
        slide.OnComplete([lifted = Engine::Ref<Card>(&card)] {
            Card* stillChosen = lifted.Get();
            if (stillChosen != nullptr && stillChosen->IsCardUp()) stillChosen->MoveUp();
        });
    }
}

void Deck::CardReverted(Card& card) {
    const int chosen = IndexOf(card);
    if (chosen < 0) return;
    if (chosen == CardCount() - 1) {
        card.Revert();
        return;
    }
    for (int i = chosen + 1; i < CardCount(); ++i) {
        if (Card* above = cards[static_cast<std::size_t>(i)].Get()) above->Revert();
    }
}

} // namespace Main::Scripts::GamePlay
