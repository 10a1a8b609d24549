#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/TouchSelection.h"

namespace Engine {
class Selectable;
}
namespace Main::Scripts::GamePlay {
class Card;
class DecksController;
} // namespace Main::Scripts::GamePlay
namespace Main::Scripts::Commands {
class CommandInvoker;
}
namespace Kiln::UI::InGame {
class InGameUI;
}

namespace Main::Scripts::Managers {

// Turns the player's taps on cards into moves: the first tapped card lifts
// out of its deck, the second trades places with it through a move command.
// It decides which taps count, judges each move, and switches card input
// off and on around the start and end of the level and a skip.
//
// The scene wires it to the board, the invoker and the game screen. It
// listens to them (the tap to start, a deck laid out, every deck closed);
// the panels that care about input listen to it in turn.
class InputManager final : public Engine::Component {
public:
    // The touch-selection facility that keeps the selected card objects in order.
    Engine::Ref<Engine::TouchSelection> selectByFinger;
    // The board whose cards the taps move.
    Engine::Ref<GamePlay::DecksController> decks;
    // Runs the moves.
    Engine::Ref<Commands::CommandInvoker> invoker;
    // The game screen, whose tap to start lays the decks out.
    Engine::Ref<Kiln::UI::InGame::InGameUI> screen;
    // A swap is running: no further card may be lifted.
    bool isSwitching = false;

    // Raised when input is switched off for good (level end or skip).
    Engine::Event<> OnSwitchedInput;
    // Raised when a swap has ended.
    Engine::Event<> OnSwitch;
    // Raised when a swap puts at least one card on its own place.
    Engine::Event<> OnCorrectMove;
    // Raised when a swap puts neither card on its own place.
    Engine::Event<> OnWrongMove;
    // Raised when a skip is about to solve the level: the star panel gives
    // up the rating and the skip button hides.
    Engine::Event<> OnLevelSkipping;
    // Raised only while the first level's tutorial runs: after the first
    // card of a pair has lifted, and after a second card has started the
    // swap (before the swap has played). The tutorial moves its finger on.
    Engine::Event<> OnTutorialFirstCardSelected;
    Engine::Event<> OnTutorialCardsSwitched;

    // The player may lift a resting card.
    [[nodiscard]] bool CanHaveInput() const noexcept { return canHaveInput; }
    void SetCanHaveInput(bool value) noexcept { canHaveInput = value; }

    // The tap to start: the decks lay themselves out.
    void OnTapToStart();
    // A tap on a card object, which the facility has just added to its selection.
    void OnCardSelected(Engine::Selectable& selectable);
    // Whether the tapped card may take part in a move; refusing may wobble
    // a main card or lower a lifted card.
    [[nodiscard]] bool CanSelect(GamePlay::Card& card);
    // Lifts the first card of a pair, or starts the swap with the second.
    void HandleCard(GamePlay::Card& card, Engine::Selectable& selectable);
    // A tap on the table: lowers the lifted card unless a swap is running.
    void OnClickedNothing();
    // Lowers every selected card and empties the selection.
    void DeselectAll();
    // A move is correct when at least one of the two cards lands on its own
    // place (judged by first colour entries only).
    [[nodiscard]] static bool IsCorrectMove(const GamePlay::Card& card, const GamePlay::Card& swCard);
    // Every deck is complete: taps stop for good and the decks fan out.
    void SetLevelEndInput();
    // The skip: the level is solved at once and taps stop for good.
    void OnLevelSkipped();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Routine Switch();
    Engine::Routine SwitchCards(Engine::Ref<GamePlay::Card> card, Engine::Ref<GamePlay::Card> swCard);

    bool canHaveInput = false;
    Engine::Subscription levelStarted;
    Engine::Subscription deckLaidOut;
    Engine::Subscription decksClosed;
    Engine::Subscription cardSelected;
    Engine::Subscription clickedNothing;
};

} // namespace Main::Scripts::Managers
