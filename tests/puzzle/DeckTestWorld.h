#pragma once

#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/LevelData.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Main::Scripts::GamePlay::Testing {

// A card as the colour entries it carries, usually one {family, hue}.
using CardColors = std::vector<CardColorData>;
// A deck as its cards from the bottom up.
using DeckCards = std::vector<CardColors>;

// A deck of one colour family whose cards read the given hues from the bottom up.
[[nodiscard]] inline DeckCards Hues(int family, const std::vector<int>& hues) {
    DeckCards deck;
    for (const int hue : hues) deck.push_back({{family, hue}});
    return deck;
}

// A world with a fresh in-memory save, for building decks and cards by hand.
class DeckTestWorld : public ::testing::Test {
protected:
    DeckTestWorld() { Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>()); }
    ~DeckTestWorld() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    // A deck at the position holding the given cards, placed by AddCard.
    Deck& MakeDeck(const DeckCards& deckCards, const Engine::Vector3& position = {}, bool horizontal = false) {
        Engine::GameObject& object = world.CreateObject("Deck");
        object.GetTransform().SetPosition(position);
        Deck& deck = object.AddComponent<Deck>();
        deck.isHorizontal = horizontal;
        for (std::size_t i = 0; i < deckCards.size(); ++i) {
            Card& card = world.CreateObject("Card" + std::to_string(i)).AddComponent<Card>();
            card.isMainCard = i == 0;
            card.colorDataList.colorData = deckCards[i];
            deck.AddCard(card);
        }
        return deck;
    }

    Engine::World world;
};

} // namespace Main::Scripts::GamePlay::Testing
