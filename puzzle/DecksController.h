#pragma once

#include "puzzle/Deck.h"

#include "engine/core/Object.h"
#include "shell/Singleton.h"

#include <vector>

namespace Main::Scripts::GamePlay {

// Knows every deck of the level: starts them at the tap to start, keeps the
// decks that are complete, decides that the level is won and starts the
// level-end display. The level builder must build its decks before this
// controller's start step, so the scene creates the builder first.
class DecksController final : public Kiln::Utilities::Singleton<DecksController> {
public:
    // Every deck of the level, in the order the builder made them.
    std::vector<Engine::Ref<Deck>> decks;
    // The decks that are complete now, in the order they completed.
    std::vector<Engine::Ref<Deck>> completedDecks;
    // Every deck has been completed; never cleared during the scene.
    bool isSuccess = false;

    // Number of decks.
    [[nodiscard]] int DeckCount() const noexcept { return static_cast<int>(decks.size()); }

    // Every deck plays its start animation.
    void StartDecks();
    // A deck has laid itself out; the first one opens input.
    void DeckFinishedStartAnimation(Deck& deck);
    // A swap left the deck showing a full gradient: it closes up and counts
    // as complete; the last one wins the level.
    void DeckCompleted(Deck& deck);
    // An undo takes the deck's completion back: it opens up again. Nothing
    // happens for a deck that is not complete.
    void DeckUnCompleted(Deck& deck);
    // A deck has closed up; once every deck is complete the level ends.
    void DeckCompletedAnimationOver();
    // Every complete deck fans out for the level-end display.
    void SetSpreadValues();
    // The decks of the level that still exist, in order.
    [[nodiscard]] std::vector<Deck*> GetDecks() const;

    // The skip: puts cards where they belong, one card pair per pass and at
    // most 1000 passes, instantly and without announcing completions. Each
    // pass works on the open deck with the lowest first wrong position (ties
    // keep the earlier deck) and stops when the card that belongs there is
    // missing, is a main card, or is the wrong card itself.
    void CorrectlyArrangeDecks();

protected:
    void Start() override;

private:
    // The deck's completion has been announced and not taken back.
    [[nodiscard]] bool IsAnnounced(const Deck& deck) const;
    // One pass of the skip; false when it has to stop.
    bool ArrangeOnePair();
};

} // namespace Main::Scripts::GamePlay
