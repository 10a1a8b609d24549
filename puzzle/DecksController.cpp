/*
 * Keeps the order of the cards in the level's decks and the list of decks announced as complete.
 * Switch exchanges the cards first, asks for the flights next and checks the touched decks for
 * completion last; the decks' animations report back through the subscriptions made in AddDeck.
 * The skip plays a plan through a callback while `solving` is set, which keeps Switch from showing
 * flights or announcing decks; SnapToBoard then settles the decks that still exist.
 */
#include "puzzle/DecksController.h"

#include "puzzle/DeckAnimationController.h"

#include "shell/GlobalSettings.h"
#include "shell/HapticManager.h"

#include <algorithm>

namespace Main::Scripts::GamePlay {

namespace {

using Settings = GlobalSettings::GlobalSettings;

constexpr int kMaxArrangePasses = 1000;

} // namespace

int DecksController::CardCount(int deck) const {
    if (deck < 0 || deck >= DeckCount()) return 0;
    // A deck that is gone keeps its slot in `decks`, so the other decks' indices stay the same.
    const Deck* held = decks[static_cast<std::size_t>(deck)].Get();
    return held != nullptr ? held->CardCount() : 0;
}

const CardColorDataList* DecksController::ColorsAt(int deck, int position) const {
    if (deck < 0 || deck >= DeckCount()) return nullptr;
    const Deck* held = decks[static_cast<std::size_t>(deck)].Get();
    return held != nullptr ? held->ColorsAt(0, position) : nullptr;
}

Card* DecksController::CardAt(const CardPlace& place) const {
    if (place.deck < 0 || place.deck >= DeckCount() || place.position < 0) return nullptr;
    const Deck* held = decks[static_cast<std::size_t>(place.deck)].Get();
    if (held == nullptr || place.position >= held->CardCount()) return nullptr;
    return held->cards[static_cast<std::size_t>(place.position)].Get();
}

std::optional<CardPlace> DecksController::PlaceOf(const Card& card) const {
    for (int d = 0; d < DeckCount(); ++d) {
        const Deck* held = decks[static_cast<std::size_t>(d)].Get();
        const int position = held != nullptr ? held->IndexOf(card) : -1;
        if (position >= 0) return CardPlace{d, position};
    }
    return std::nullopt;
}

void DecksController::AddDeck(Deck& deck) {
    decks.emplace_back(&deck);
    DeckAnimationController* animation = deck.DeckAnimationController();
    // The deck already counts as part of the level here, but without an animation it reports no
    // closing and no fan-out.
    if (animation == nullptr) return;
    deckShows.push_back(animation->OnLaidOut.Subscribe([this] { OnDeckLaidOut.Invoke(); }));
    deckShows.push_back(animation->OnClosed.Subscribe([this] { DeckClosed(); }));
    deckShows.push_back(animation->OnFannedOut.Subscribe([this] { OnDeckFannedOut.Invoke(); }));
}

void DecksController::StartDecks() {
    for (Deck* deck : GetDecks()) {
        if (DeckAnimationController* animation = deck->DeckAnimationController()) animation->ShowStart();
    }
}

void DecksController::Switch(Card& first, Card& second, float showDelay) {
    Deck* firstDeck = first.Deck();
    Deck* secondDeck = second.Deck();
    if (&first == &second || firstDeck == nullptr || secondDeck == nullptr) return;
    // Both slots are found before anything is written, so a card its deck does not hold leaves the
    // board untouched.
    const int firstSlot = firstDeck->IndexOf(first);
    const int secondSlot = secondDeck->IndexOf(second);
    if (firstSlot < 0 || secondSlot < 0) return;
    // Each card rests where the other rested.
    const Engine::Vector3 firstRest = first.RevertPos();
    // Both rests are read before either is set below; otherwise the second card would be given
    // back its own place.
    const Engine::Vector3 secondRest = second.RevertPos();

    firstDeck->cards[static_cast<std::size_t>(firstSlot)] = &second;
    secondDeck->cards[static_cast<std::size_t>(secondSlot)] = &first;
    if (firstDeck != secondDeck) {
        second.SetDeck(*firstDeck);
        first.SetDeck(*secondDeck);
    }
    first.SetRevertPos(secondRest);
    second.SetRevertPos(firstRest);
    first.SetIsCardUp(false);
    second.SetIsCardUp(false);

    const bool inside = firstDeck == secondDeck;
    if (!solving) {
        // Each card flies to its new rest position.
        if (inside) {
            if (auto* animation = firstDeck->DeckAnimationController()) animation->ShowInsideSwitch(first, second, showDelay);
        } else {
            if (auto* animation = firstDeck->DeckAnimationController()) animation->ShowArrival(second, showDelay);
            if (auto* animation = secondDeck->DeckAnimationController()) animation->ShowArrival(first, showDelay);
        }
    }
    // With a showDelay of 0.2 and a flight of 0.3, the deck counts as complete now, but its
    // closing is told of a landing 0.5 s away.
    const float landsIn = showDelay + (inside ? Settings::Current().switchInsideAnimDuration : Settings::Current().switchAnimDuration);
    CompleteIfSorted(*firstDeck, landsIn);
    if (!inside) CompleteIfSorted(*secondDeck, landsIn);
}

void DecksController::CompleteIfSorted(Deck& deck, float landsIn) {
    if (deck.isCompleted || !deck.IsFullGradient()) return;
    // Only isCompleted is set here; the deck stays out of completedDecks, so IsAnnounced remains
    // false for it and DeckUnCompleted would return false.
    if (solving) {
        // The skip ends the level itself; its decks are complete without a word.
        deck.isCompleted = true;
        return;
    }
    DeckCompleted(deck, landsIn);
}

void DecksController::DeckCompleted(Deck& deck, float landsIn) {
    Kiln::Haptic::HapticManager::Haptic(Kiln::Haptic::HapticType::Success);
    deck.isCompleted = true;
    // One entry per deck keeps the size comparison below right: with 4 decks, a deck listed twice
    // would win the level with 3 complete.
    if (!IsAnnounced(deck)) completedDecks.emplace_back(&deck);
    Settings::Current().DeckCompletedCount = static_cast<int>(completedDecks.size());
    if (completedDecks.size() == decks.size()) isSuccess = true;
    if (auto* animation = deck.DeckAnimationController()) animation->ShowClosing(landsIn);
}

bool DecksController::DeckUnCompleted(Deck& deck, float showDelay) {
    if (!IsAnnounced(deck)) return false;
    // The entry goes before the opening is shown, so a closing that still reports in finds the
    // counts unequal and raises nothing.
    std::erase(completedDecks, Engine::Ref<Deck>(&deck));
    deck.isCompleted = false;
    if (auto* animation = deck.DeckAnimationController()) animation->ShowOpening(showDelay);
    return true;
}

void DecksController::DeckClosed() {
    if (completedDecks.size() == decks.size()) OnAllDecksClosed.Invoke();
}

void DecksController::SetSpreadValues() {
    for (const Engine::Ref<Deck>& reference : completedDecks) {
        Deck* deck = reference.Get();
        DeckAnimationController* animation = deck != nullptr ? deck->DeckAnimationController() : nullptr;
        if (animation != nullptr) animation->SpreadCards();
    }
}

// Builds a new list without the decks that are gone, so a position in it need not match an index
// in `decks`.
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

bool DecksController::IsAtRest() const {
    // Decks that are gone or have no animation count as still, and a board with no decks is at
    // rest.
    return std::ranges::none_of(decks, [](const Engine::Ref<Deck>& reference) {
        const Deck* deck = reference.Get();
        const DeckAnimationController* animation = deck != nullptr ? deck->DeckAnimationController() : nullptr;
        return animation != nullptr && animation->IsShowing();
    });
}

bool DecksController::IsSwitchShowing() const {
    return std::ranges::any_of(decks, [](const Engine::Ref<Deck>& reference) {
        const Deck* deck = reference.Get();
        const DeckAnimationController* animation = deck != nullptr ? deck->DeckAnimationController() : nullptr;
        return animation != nullptr && animation->IsSwitchShowing();
    });
}

void DecksController::CorrectlyArrangeDecks(const std::function<void(Card&, Card&)>& playSwitch) {
    // The whole plan is worked out from the board's colours before the first move. Its steps name
    // places, not cards, so the cards are looked up at their turn, after the earlier steps have
    // moved things; playSwitch has to change the board before it returns.
    const std::vector<CardSwitch> plan = SortingSwitches(ColorBoard::Of(*this), kMaxArrangePasses);
    solving = true;
    for (const CardSwitch& step : plan) {
        Card* first = CardAt(step.first);
        Card* second = CardAt(step.second);
        // Later steps build on this one, so the plan ends here; the board is still snapped below.
        if (first == nullptr || second == nullptr) break;
        playSwitch(*first, *second);
    }
    solving = false;
    SnapToBoard();
}

void DecksController::SnapToBoard() {
    for (Deck* deck : GetDecks()) {
        // Decks the plan completed are passed as false here, decks announced before the skip as
        // true.
        if (DeckAnimationController* animation = deck->DeckAnimationController()) animation->SnapToBoard(IsAnnounced(*deck));
    }
}

} // namespace Main::Scripts::GamePlay
