#include "puzzle/Deck.h"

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

} // namespace Main::Scripts::GamePlay
