#pragma once

#include "puzzle/BoardRules.h"
#include "puzzle/Deck.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace Main::Scripts::GamePlay {

// The board's one owner. It knows every deck of the level and is the only
// place that changes the board: a switch of two cards, a deck's completion
// and its withdrawal, and the skip each change the decks at once and
// completely, and then ask the decks' animation to show what the board now
// is. The animation never decides anything; the board is "at rest" when no
// deck is showing anything (a switch, a deck closing or opening, the start
// or the level-end fan-out).
//
// It raises events instead of reaching the input and the level flow: the
// input opens when a deck has laid itself out (OnDeckLaidOut), ends the
// level once every deck has closed (OnAllDecksClosed), and the level flow
// reports the win when a deck has fanned out (OnDeckFannedOut).
class DecksController final : public Engine::Component {
public:
    // Every deck of the level, in the order the builder made them.
    std::vector<Engine::Ref<Deck>> decks;
    // The decks that are complete now, in the order they completed.
    std::vector<Engine::Ref<Deck>> completedDecks;
    // Every deck has been completed; never cleared during the scene.
    bool isSuccess = false;

    // A deck finished laying itself out at the start.
    Engine::Event<> OnDeckLaidOut;
    // Every deck is complete and has closed up.
    Engine::Event<> OnAllDecksClosed;
    // A deck finished its level-end fan-out.
    Engine::Event<> OnDeckFannedOut;

    // Number of decks.
    [[nodiscard]] int DeckCount() const noexcept { return static_cast<int>(decks.size()); }
    // The board read by the rules (BoardRules): cards of a deck that no
    // longer exists count as none.
    [[nodiscard]] int CardCount(int deck) const;
    [[nodiscard]] const CardColorDataList* ColorsAt(int deck, int position) const;
    // The card at a place, or nullptr.
    [[nodiscard]] Card* CardAt(const CardPlace& place) const;
    // Where the card lies, or none when it lies in none of the decks.
    [[nodiscard]] std::optional<CardPlace> PlaceOf(const Card& card) const;

    // Takes a deck the level builder made; decks keep the order they come in.
    void AddDeck(Deck& deck);
    // Every deck plays its start animation.
    void StartDecks();

    // A deck shows a full gradient: it counts as complete at once (the last
    // one wins the level). The switch that completed it lands in `landsIn`
    // seconds; the deck closes up a moment after.
    void DeckCompleted(Deck& deck, float landsIn = 0.0f);
    // A move: the two cards trade places (slots, decks and rest positions) at
    // once, both lowered, and every deck the switch leaves as a full gradient
    // is completed. The cards then fly to their new places, after
    // `showDelay` seconds.
    void Switch(Card& first, Card& second, float showDelay = 0.0f);
    // An undo takes a deck's completion back at once; the deck opens up
    // after `showDelay` seconds. False, and nothing changes, for a deck that
    // is not complete.
    bool DeckUnCompleted(Deck& deck, float showDelay = 0.0f);
    // Every complete deck fans out for the level-end display.
    void SetSpreadValues();
    // The decks of the level that still exist, in order.
    [[nodiscard]] std::vector<Deck*> GetDecks() const;

    // The skip: the board's sorting plan (BoardRules::SortingSwitches, at
    // most 1000 switches), each step played through `playSwitch` as the
    // move it is, all at once: meanwhile switches are neither shown nor
    // announced, and the cards are then put straight where the board says.
    // Decks the plan completes are marked complete without a word; the skip
    // ends the level itself.
    void CorrectlyArrangeDecks(const std::function<void(Card&, Card&)>& playSwitch);

    // No deck is showing anything.
    [[nodiscard]] bool IsAtRest() const;
    // Cards of a switch are still flying (not landed yet).
    [[nodiscard]] bool IsSwitchShowing() const;

private:
    // The deck's completion has been announced and not taken back.
    [[nodiscard]] bool IsAnnounced(const Deck& deck) const;
    // Completes the deck when it shows a full gradient and is not complete yet.
    void CompleteIfSorted(Deck& deck, float landsIn);
    void DeckClosed();
    // Cards and decks of the whole board straight to where the board says.
    void SnapToBoard();

    std::vector<Engine::Subscription> deckShows;
    // The skip is applying its plan: switches are neither announced nor shown.
    bool solving = false;
};

} // namespace Main::Scripts::GamePlay
