#pragma once

#include "puzzle/PinAnimationSettings.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Tweens.h"

#include <optional>
#include <vector>

namespace Main::Scripts::GamePlay {

class Card;
class Deck;

// Shows a deck: the opening at the start of the level, cards flying into
// their new places after a switch, the collapse of a completed deck and
// its undoing, and the fan-out when the level is won. It only shows what
// the board already is (the decks controller changed it before asking):
// every show moves cards and the deck towards where the deck's cards and
// completion say, so a show never leaves the deck anywhere else. It knows
// when it is showing, and tells when a show that others wait for ends.
class DeckAnimationController final : public Engine::Component {
public:
    // How far the deck moves when it opens.
    float xStartSpreadOffset = 0.0f;
    float zStartSpreadOffset = 0.0f;
    // How far the deck moves when it is completed.
    float xLevelEndOffset = 0.0f;
    float zLevelEndOffset = 0.0f;
    // Where the deck's pin comes to rest, in world space.
    Engine::Vector3 pinEndPos;
    // The deck's pin, made hidden and at zero size by the level builder.
    Engine::Ref<Engine::GameObject> pin;
    // How the pin's tweens are timed and eased.
    PinAnimationSettings pinAnimationSettings;
    // The level-end fan-out, once it has been started.
    std::optional<Engine::RoutineHandle> levelEndSpreadRoutine;

    // The deck has laid itself out at the start.
    Engine::Event<> OnLaidOut;
    // The completed deck has closed up and moved aside.
    Engine::Event<> OnClosed;
    // The deck has fanned out at the level's end.
    Engine::Event<> OnFannedOut;

    // The deck on the same object, found on first use.
    [[nodiscard]] GamePlay::Deck* Deck();

    // The deck slides open, lays its face-down cards out, turns them up and
    // brings in its pin.
    void ShowStart();
    // The switch that completed the deck lands in `landsIn` seconds; a
    // moment after, the pin shrinks, the cards gather on the main card and
    // the deck moves aside.
    void ShowClosing(float landsIn);
    // After `delay`: the deck moves back, shows its pin and fans its cards
    // out to their rest positions again.
    void ShowOpening(float delay);
    // After `delay`: the card, which now belongs to this deck, joins the
    // deck's object and jumps from where it shows to its rest position
    // (turning over outside bonus levels); then the cards above it that slid
    // aside come back.
    void ShowArrival(Card& card, float delay);
    // After `delay`: two cards of this deck arc past each other on opposite
    // sides of the deck line to their rest positions; then the cards above
    // the lower of them come back.
    void ShowInsideSwitch(Card& first, Card& second, float delay);
    // Starts the level-end fan-out, once per deck.
    void SpreadCards();
    // Ends every show and puts the deck and its cards straight where the
    // board says: cards at their rest positions, the deck where it stands,
    // moved aside when it is `closed`.
    void SnapToBoard(bool closed);

    // A show is running.
    [[nodiscard]] bool IsShowing() const noexcept { return shows > 0; }
    // Cards of a switch are still flying (they have not landed).
    [[nodiscard]] bool IsSwitchShowing() const noexcept { return switchShows > 0; }
    // Where the deck stands while open: its place once the start has slid it there.
    [[nodiscard]] Engine::Vector3 OpenPosition() const;

private:
    [[nodiscard]] Engine::Routine StartShow();
    [[nodiscard]] Engine::Routine ClosingShow(float landsIn);
    [[nodiscard]] Engine::Routine OpeningShow(float delay);
    [[nodiscard]] Engine::Routine ArrivalShow(Engine::Ref<Card> card, float delay);
    [[nodiscard]] Engine::Routine InsideShow(Engine::Ref<Card> first, Engine::Ref<Card> second, float delay);
    // The card waits for a switch show that has not begun; other shows leave it alone.
    [[nodiscard]] bool AwaitsSwitch(const Card& card) const;
    void StopAwaiting(const Card* card);
    [[nodiscard]] Engine::Routine LevelEndSpread();
    // The start, closing or opening: one at a time, a new one replaces the old.
    void StartDeckShow(Engine::Routine show);
    // Lowers a landed card and waits until it and the cards above it rest.
    [[nodiscard]] Engine::Routine Settle(Engine::Ref<Card> card);
    // Grows (or shrinks) the pin to a uniform size with the pin settings.
    void ScalePin(float size) const;

    Engine::Ref<GamePlay::Deck> deck;
    Engine::RoutineHandle deckShow;
    std::optional<Engine::Vector3> openPosition;
    std::vector<Engine::Ref<Card>> awaitingSwitch;
    int shows = 0;
    int switchShows = 0;
};

} // namespace Main::Scripts::GamePlay
