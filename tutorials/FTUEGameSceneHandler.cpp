#include "tutorials/FTUEGameSceneHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/UIManager.h"
#include "puzzle/BoardRules.h"
#include "puzzle/Card.h"
#include "puzzle/Deck.h"
#include "puzzle/DecksController.h"
#include "puzzle/GameStates.h"
#include "puzzle/InputManager.h"
#include "shell/PlayerPrefKeys.h"
#include "tutorials/FtueHandlerUI.h"

#include <optional>

namespace Main::Scripts::FTUE {

using GamePlay::Card;

void FTUEGameSceneHandler::OnEnable() {
    if (Managers::GameStates* flow = states.Get()) teach = flow->OnTeachGamePlay.Subscribe([this] { TeachGamePlay(); });
    if (Managers::InputManager* cards = input.Get()) {
        firstCard = cards->OnTutorialFirstCardSelected.Subscribe([this] { OnFirstCardSelected(); });
        switched = cards->OnTutorialCardsSwitched.Subscribe([this] { OnCardsSwitched(); });
    }
}

void FTUEGameSceneHandler::OnDisable() {
    teach.Reset();
    firstCard.Reset();
    switched.Reset();
}

FtueHandlerUI* FTUEGameSceneHandler::Fingers() const {
    Kiln::UI::UIManager* root = ui.Get();
    return root != nullptr ? root->FtueHandlerUI() : nullptr;
}

void FTUEGameSceneHandler::SetSelectable(Card* card, bool selectable) {
    if (card != nullptr) card->isNotSelectable = !selectable;
}

void FTUEGameSceneHandler::SetAllCardsSelectable(bool selectable) const {
    const GamePlay::DecksController* board = decks.Get();
    if (board == nullptr) return;
    for (const GamePlay::Deck* deck : board->GetDecks()) {
        for (int position = 0; position < deck->CardCount(); ++position) SetSelectable(deck->CardByIndex(position), selectable);
    }
}

void FTUEGameSceneHandler::TeachGamePlay() {
    GamePlay::DecksController* board = decks.Get();
    if (board == nullptr || step != Step::Waiting) return;
    // A card lifted before the finger showed would pair with the taught one.
    if (Managers::InputManager* cards = input.Get()) cards->DeselectAll();
    SetAllCardsSelectable(false);
    const std::optional<GamePlay::CardSwitch> taught = GamePlay::BoardRules::TaughtSwitch(*board);
    Card* card = taught ? board->CardAt(taught->first) : nullptr;
    Card* belonging = taught ? board->CardAt(taught->second) : nullptr;
    if (card == nullptr || belonging == nullptr) {
        // Nothing to teach: the level is played without the tutorial rather than locked for good.
        SetAllCardsSelectable(true);
        return;
    }
    GamePlay::ColorBoard after = GamePlay::ColorBoard::Of(*board);
    after.Apply(*taught);
    switchSolvesLevel = after.IsSolved();
    const bool cardOnLeft = card->GetTransform().Position().x < 0.0f;
    _leftCard = cardOnLeft ? card : belonging;
    _rightCard = cardOnLeft ? belonging : card;
    step = Step::FirstCard;
    SetSelectable(_leftCard.Get(), true);
    if (FtueHandlerUI* fingers = Fingers()) {
        fingers->PointFinger(FtueFingerType::lvl1First, &_leftCard->GetGameObject());
        fingers->SetFinger(FtueFingerType::lvl1First, true);
        fingers->SetText(FtueTextType::lvl1First, true);
    }
}

void FTUEGameSceneHandler::OnFirstCardSelected() {
    if (step != Step::FirstCard) return;
    step = Step::SecondCard;
    SetSelectable(_leftCard.Get(), false);
    SetSelectable(_rightCard.Get(), true);
    FtueHandlerUI* fingers = Fingers();
    if (fingers == nullptr) return;
    fingers->SetFinger(FtueFingerType::lvl1First, false);
    fingers->SetText(FtueTextType::lvl1First, false);
    if (const Card* right = _rightCard.Get()) fingers->PointFinger(FtueFingerType::lvl1Second, &right->GetGameObject());
    fingers->SetFinger(FtueFingerType::lvl1Second, true);
    fingers->SetText(FtueTextType::lvl1Second, true);
}

void FTUEGameSceneHandler::OnCardsSwitched() {
    // A player quicker than the finger has made the first switch alone:
    // nothing is left to teach, and nothing was locked.
    if (step != Step::SecondCard && step != Step::Waiting) return;
    step = Step::Done;
    SetSelectable(_rightCard.Get(), false);
    if (FtueHandlerUI* fingers = Fingers()) {
        fingers->SetFinger(FtueFingerType::lvl1Second, false);
        fingers->SetText(FtueTextType::lvl1Second, false);
    }
    // The room's tutorial is made due first: a kill between the two writes
    // then teaches level 1 once more instead of skipping the room's.
    PlayerPrefKeys::SetIsRoomFTUE(1);
    PlayerPrefKeys::SetIsFTUE(0);
    // A first level the switch does not finish (another level order, say)
    // must stay playable.
    if (!switchSolvesLevel) SetAllCardsSelectable(true);
}

} // namespace Main::Scripts::FTUE
