#include "puzzle/Deck.h"

#include "puzzle/DeckAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Main::Scripts::GamePlay {

namespace {

// The colour family of the deck's main card, or nullptr when the deck has
// no card or its main card carries no colour (content the builder trusts,
// judged as not in place rather than read out of bounds).
const CardColorData* MainColor(const Deck& deck) {
    const Card* bottom = deck.CardByIndex(0);
    if (bottom == nullptr || bottom->colorDataList.colorData.empty()) return nullptr;
    return &bottom->colorDataList.colorData.front();
}

} // namespace

void Deck::AddCard(Card& card) {
    Engine::Transform& placed = card.GetTransform();
    if (const Card* top = CardByIndex(CardCount() - 1)) {
        const Engine::Vector3 step = isHorizontal ? Engine::Vector3{zSpreadOffset, ySpreadOffset, xSpreadOffset}
                                                  : Engine::Vector3{xSpreadOffset, ySpreadOffset, zSpreadOffset};
        placed.SetPosition(top->GetTransform().Position() + step);
    } else {
        placed.SetPosition(GetTransform().Position());
    }
    cards.emplace_back(&card);
    card.OnAddedToDeck(*this);
}

GamePlay::DeckAnimationController* Deck::DeckAnimationController() {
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
    if (cards.empty()) return nullptr;
    return cards[static_cast<std::size_t>(std::clamp(index, 0, CardCount() - 1))].Get();
}

int Deck::IndexOf(const Card& card) const {
    for (int i = 0; i < CardCount(); ++i) {
        if (cards[static_cast<std::size_t>(i)].Get() == &card) return i;
    }
    return -1;
}

bool Deck::IsFullGradient() const {
    if (cards.empty()) return true;
    const CardColorData* main = MainColor(*this);
    if (main == nullptr) return false;
    for (int i = 0; i < CardCount(); ++i) {
        const Card* card = cards[static_cast<std::size_t>(i)].Get();
        if (card == nullptr || card->colorDataList.colorData.empty()) return false;
        const auto& entries = card->colorDataList.colorData;
        const bool strayFamily = std::ranges::any_of(
            entries, [main](const CardColorData& entry) { return entry.mainColorID != main->mainColorID; });
        if (strayFamily || entries.back().colorHue != i) return false;
    }
    return true;
}

int Deck::FirstWrongIndex() const {
    const CardColorData* main = MainColor(*this);
    if (main == nullptr) return 0;
    for (int i = 0; i < CardCount(); ++i) {
        const Card* card = cards[static_cast<std::size_t>(i)].Get();
        if (card == nullptr || card->colorDataList.colorData.empty()) return i;
        for (const CardColorData& entry : card->colorDataList.colorData) {
            if (entry.mainColorID != main->mainColorID || entry.colorHue != i) return i;
        }
    }
    return 0;
}

Card* Deck::CardByColorAndHue(int colorID, int hue) const {
    for (const Engine::Ref<Card>& reference : cards) {
        Card* card = reference.Get();
        if (card == nullptr) continue;
        const bool matches = std::ranges::any_of(card->colorDataList.colorData, [colorID, hue](const CardColorData& entry) {
            return entry.mainColorID == colorID && entry.colorHue == hue;
        });
        if (matches) return card;
    }
    return nullptr;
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

void Deck::StartAnimation() {
    if (auto* controller = DeckAnimationController()) StartRoutine(controller->DeckStartAnimation());
}

void Deck::PlayDeckCompletedAnimation() {
    if (auto* controller = DeckAnimationController()) StartRoutine(controller->DeckCompletedAnimation());
}

void Deck::PlayDeckUnCompletedAnimation() {
    if (auto* controller = DeckAnimationController()) StartRoutine(controller->DeckUnCompletedAnimation());
}

void Deck::Spread() {
    if (auto* controller = DeckAnimationController()) controller->SpreadCards();
}

Engine::Sequence Deck::SwitchCard(Card& oldCard, Card& newCard, const Engine::Vector3& newRevertPos) {
    auto* controller = DeckAnimationController();
    return controller != nullptr ? controller->SwitchCard(oldCard, newCard, newRevertPos) : Engine::Sequence();
}

Engine::Sequence Deck::SwitchCardInside(Card& firstCard, Card& secondCard) {
    auto* controller = DeckAnimationController();
    return controller != nullptr ? controller->SwitchCardInside(firstCard, secondCard) : Engine::Sequence();
}

} // namespace Main::Scripts::GamePlay
