#pragma once

#include "puzzle/PinAnimationSettings.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/Vector3.h"
#include "engine/tweens/Tweens.h"

#include <optional>

namespace Main::Scripts::GamePlay {

class Card;
class Deck;

// Plays a deck's larger animations: the opening at the start of the level,
// the two kinds of swap, the collapse of a completed deck and its undoing,
// and the fan-out when the level is won. The swaps also finish the move:
// when they land they rewrite the deck's cards and rest positions and test
// the deck for completion.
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

    // The deck on the same object, found on first use.
    [[nodiscard]] GamePlay::Deck* Deck();

    // The deck slides open, lays its face-down cards out, turns them up and
    // brings in its pin, then opens input.
    [[nodiscard]] Engine::Routine DeckStartAnimation();
    // Once the swap has landed the pin shrinks, the cards gather on the
    // main card and the deck moves aside, then reports it is done.
    [[nodiscard]] Engine::Routine DeckCompletedAnimation();
    // The completed deck moves back, shows its pin and fans its cards out
    // again; only then it counts as open.
    [[nodiscard]] Engine::Routine DeckUnCompletedAnimation();

    // newCard jumps from its deck to oldCard's place in this deck (turning
    // over outside bonus levels); on landing it takes that slot with
    // newRevertPos as its rest, is lowered, and the deck is tested.
    Engine::Sequence SwitchCard(Card& oldCard, Card& newCard, const Engine::Vector3& newRevertPos);
    // Two cards of this deck arc past each other on opposite sides of the
    // deck line and trade slots and rest positions on landing.
    Engine::Sequence SwitchCardInside(Card& firstCard, Card& secondCard);

    // Starts the level-end fan-out, once per deck.
    void SpreadCards();

private:
    [[nodiscard]] Engine::Routine LevelEndSpread();
    // The landings of the two swaps.
    void LandSwitchedCard(Engine::Ref<Card> newCard, int index, Engine::Vector3 newRevertPos);
    void LandSwitchedInside(Engine::Ref<Card> firstCard, Engine::Ref<Card> secondCard);
    // Announces the deck's completion when it shows a full gradient.
    void CheckCompleted();
    // Grows (or shrinks) the pin to a uniform size with the pin settings.
    void ScalePin(float size) const;

    Engine::Ref<GamePlay::Deck> deck;
};

} // namespace Main::Scripts::GamePlay
