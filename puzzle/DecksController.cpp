#include "puzzle/DecksController.h"

#include "puzzle/InputManager.h"

#include "engine/core/World.h"
#include "shell/GlobalSettings.h"
#include "shell/HapticManager.h"

#include <algorithm>
#include <utility>

namespace Main::Scripts::GamePlay {

namespace {

using Managers::InputManager;
using Settings = GlobalSettings::GlobalSettings;

constexpr int kMaxArrangePasses = 1000;

// Swaps two cards of different decks in place: each takes the other's
// position, slot, deck and rest position.
void TradePlaces(Card& wrong, Card& right) {
    Deck& wrongDeck = *wrong.Deck();
    Deck& rightDeck = *right.Deck();
    const int wrongSlot = wrongDeck.IndexOf(wrong);
    const int rightSlot = rightDeck.IndexOf(right);
    const Engine::Vector3 wrongPosition = wrong.GetTransform().Position();
    const Engine::Vector3 wrongRest = wrong.RevertPos();
    const Engine::Vector3 rightRest = right.RevertPos();

    wrong.GetTransform().SetPosition(right.GetTransform().Position());
    rightDeck.cards[static_cast<std::size_t>(rightSlot)] = &wrong;
    wrong.OnAddedToDeck(rightDeck);
    wrong.SetRevertPos(rightRest);

    right.GetTransform().SetPosition(wrongPosition);
    wrongDeck.cards[static_cast<std::size_t>(wrongSlot)] = &right;
    right.OnAddedToDeck(wrongDeck);
    right.SetRevertPos(wrongRest);
}

// Swaps two cards of one deck in place: positions, slots and rest positions.
void TradePlacesInside(Deck& deck, Card& first, Card& second) {
    const Engine::Vector3 firstPosition = first.GetTransform().Position();
    const Engine::Vector3 firstRest = first.RevertPos();
    first.GetTransform().SetPosition(second.GetTransform().Position());
    second.GetTransform().SetPosition(firstPosition);
    std::swap(deck.cards[static_cast<std::size_t>(deck.IndexOf(first))],
              deck.cards[static_cast<std::size_t>(deck.IndexOf(second))]);
    first.SetRevertPos(second.RevertPos());
    second.SetRevertPos(firstRest);
}

void MarkIfComplete(Deck& deck) {
    if (deck.IsFullGradient()) deck.isCompleted = true;
}

} // namespace

void DecksController::Start() {
    if (InputManager* input = InputManager::Instance()) input->SetCanHaveInput(false);
    for (Deck* deck : GetWorld().FindObjectsOfType<Deck>()) decks.emplace_back(deck);
}

void DecksController::StartDecks() {
    for (Deck* deck : GetDecks()) deck->StartAnimation();
}

void DecksController::DeckFinishedStartAnimation(Deck& /*deck*/) {
    if (InputManager* input = InputManager::Instance()) input->SetCanHaveInput(true);
}

void DecksController::DeckCompleted(Deck& deck) {
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Success);
    deck.PlayDeckCompletedAnimation();
    completedDecks.emplace_back(&deck);
    Settings::DeckCompletedCount = static_cast<int>(completedDecks.size());
    if (completedDecks.size() == decks.size()) isSuccess = true;
}

void DecksController::DeckUnCompleted(Deck& deck) {
    if (!IsAnnounced(deck)) return;
    deck.PlayDeckUnCompletedAnimation();
    std::erase(completedDecks, Engine::Ref<Deck>(&deck));
}

void DecksController::DeckCompletedAnimationOver() {
    if (completedDecks.size() != decks.size()) return;
    if (InputManager* input = InputManager::Instance()) input->SetLevelEndInput();
}

void DecksController::SetSpreadValues() {
    for (const Engine::Ref<Deck>& reference : completedDecks) {
        if (Deck* deck = reference.Get()) deck->Spread();
    }
}

std::vector<Deck*> DecksController::GetDecks() const {
    std::vector<Deck*> live;
    for (const Engine::Ref<Deck>& reference : decks) {
        if (Deck* deck = reference.Get()) live.push_back(deck);
    }
    return live;
}

bool DecksController::IsAnnounced(const Deck& deck) const {
    return std::ranges::any_of(completedDecks, [&deck](const Engine::Ref<Deck>& entry) { return entry.Get() == &deck; });
}

void DecksController::CorrectlyArrangeDecks() {
    for (int pass = 0; pass < kMaxArrangePasses; ++pass) {
        if (!ArrangeOnePair()) return;
    }
}

bool DecksController::ArrangeOnePair() {
    const std::vector<Deck*> open = GetDecks();
    if (open.empty()) return false;
    int best = open.front()->CardCount();
    Deck* chosen = open.front();
    for (Deck* deck : open) {
        if (deck->isCompleted) continue;
        const int wrongIndex = deck->FirstWrongIndex();
        if (wrongIndex < best) {
            best = wrongIndex;
            chosen = deck;
        }
    }

    Card* wrong = chosen->CardByIndex(best);
    const Card* bottom = chosen->CardByIndex(0);
    if (wrong == nullptr || bottom->colorDataList.colorData.empty()) return false;
    const int family = bottom->colorDataList.colorData.front().mainColorID;
    Card* right = nullptr;
    for (Deck* deck : open) {
        if (deck->isCompleted) continue;
        right = deck->CardByColorAndHue(family, best);
        if (right != nullptr) break;
    }
    // The same card twice would make no progress on any later pass either.
    if (right == nullptr || right == wrong || wrong->isMainCard || right->isMainCard) return false;

    Deck& wrongDeck = *wrong->Deck();
    Deck& rightDeck = *right->Deck();
    if (&wrongDeck == &rightDeck) {
        TradePlacesInside(wrongDeck, *wrong, *right);
        MarkIfComplete(wrongDeck);
        return true;
    }
    TradePlaces(*wrong, *right);
    MarkIfComplete(rightDeck);
    MarkIfComplete(wrongDeck);
    return true;
}

} // namespace Main::Scripts::GamePlay
