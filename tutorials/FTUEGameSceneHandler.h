#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Main::Scripts::GamePlay {
class Card;
class DecksController;
} // namespace Main::Scripts::GamePlay
namespace Main::Scripts::Managers {
class GameStates;
class InputManager;
} // namespace Main::Scripts::Managers
namespace Kiln::UI {
class UIManager;
}

namespace Main::Scripts::FTUE {

class FtueHandlerUI;

// The first level's tutorial: a finger and a text on one card, then on a
// second one, so that the player makes the first switch, with every other
// card locked meanwhile. The switch it teaches is the board's
// (BoardRules::TaughtSwitch); the level tools check that it solves level 1.
//
// The scene wires it to the level flow (the cue to teach), the card input
// (the first card lifted, the switch started), the board and the interface
// root that holds the fingers. Once the taught switch has started the first
// level's tutorial is done for good ("IsFTUE" 0) and the room's is due
// ("IsRoomFTUE" 1); until then every start of level 1 teaches it again.
class FTUEGameSceneHandler final : public Engine::Component {
public:
    Engine::Ref<Managers::GameStates> states;
    Engine::Ref<Managers::InputManager> input;
    Engine::Ref<GamePlay::DecksController> decks;
    Engine::Ref<Kiln::UI::UIManager> ui;

    // Locks every card and shows the finger on the first card of the taught
    // switch. With no such switch on the board it shows nothing, leaves the
    // tutorial pending and unlocks the cards again.
    void TeachGamePlay();
    // The first card is up: the finger moves to the second card.
    void OnFirstCardSelected();
    // The switch has started: the tutorial is done. A switch made before the
    // finger showed ends it too.
    void OnCardsSwitched();

    // The two cards of the taught switch, the left one first; empty before
    // the tutorial has started.
    [[nodiscard]] GamePlay::Card* LeftCard() const { return _leftCard.Get(); }
    [[nodiscard]] GamePlay::Card* RightCard() const { return _rightCard.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Step { Waiting, FirstCard, SecondCard, Done };

    [[nodiscard]] FtueHandlerUI* Fingers() const;
    void SetAllCardsSelectable(bool selectable) const;
    static void SetSelectable(GamePlay::Card* card, bool selectable);

    Engine::Ref<GamePlay::Card> _leftCard;
    Engine::Ref<GamePlay::Card> _rightCard;
    Step step = Step::Waiting;
    // The taught switch finishes the level, so every card may stay locked after it.
    bool switchSolvesLevel = true;
    Engine::Subscription teach;
    Engine::Subscription firstCard;
    Engine::Subscription switched;
};

} // namespace Main::Scripts::FTUE
