/*
 * Drives a swap from the first tap to the moment the next card may be lifted. A tap reaches
 * OnCardSelected, passes or fails CanSelect, and HandleCard then goes by the size of the
 * facility's selection: one card lifts, two start the Switch routine. Switch holds isSwitching for
 * the whole swap while SwitchCards judges the move, runs the command, waits for the animation and
 * rests. The facility owns the list of selected cards, so a refused tap has to be taken out of it
 * again.
 */
#include "puzzle/InputManager.h"

#include "puzzle/Card.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/Deck.h"
#include "puzzle/DecksController.h"
#include "puzzle/FirstLevelTutorial.h"
#include "puzzle/InGameUI.h"
#include "puzzle/SwitchCommands.h"
#include "engine/input/Selectable.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GlobalSettings.h"
#include "shell/HapticManager.h"

#include <memory>
#include <vector>

namespace Main::Scripts::Managers {

namespace {

using GamePlay::Card;
using GamePlay::Deck;
using Kiln::Haptic::HapticManager;
using Kiln::Haptic::HapticType;

// After a swap, further lifting waits this long beyond the swap animation.
constexpr float kInsideSwapRest = 0.5f;
constexpr float kCrossSwapRest = 0.4f;

// Gives null both for an empty reference and for a selectable whose object carries no Card.
Card* CardOf(const Engine::Ref<Engine::Selectable>& selectable) {
    return selectable ? selectable->GetGameObject().GetComponent<Card>() : nullptr;
}

// Whether card x, moved to the place of card y, lands on its own place: y's
// deck is of x's colour family and x's hue step is y's position there.
bool LandsOnItsPlace(const Card& x, const Card& y) {
    // The card at position 0 stands for the colour family of the whole deck. For example, x with
    // family 2 and hue 3 lands on its place when the deck's bottom card is of family 2 and y is
    // the card at index 3; with y at index 1 it does not. Only position and family count, not what
    // the other cards in the deck are.
    const Deck* deck = y.Deck();
    if (deck == nullptr || x.colorDataList.colorData.empty()) return false;
    const Card* bottom = deck->CardByIndex(0);
    if (bottom == nullptr || bottom->colorDataList.colorData.empty()) return false;
    const GamePlay::CardColorData& own = x.colorDataList.colorData.front();
    return bottom->colorDataList.colorData.front().mainColorID == own.mainColorID &&
           deck->CardByIndex(own.colorHue) == &y;
}

} // namespace

void InputManager::OnEnable() {
    if (Kiln::UI::InGame::InGameUI* shown = screen.Get()) {
        levelStarted = shown->OnLevelStart.Subscribe([this] { OnTapToStart(); });
    }
    if (GamePlay::DecksController* board = decks.Get()) {
        // Every deck that has laid itself out opens input; the first one counts.
        deckLaidOut = board->OnDeckLaidOut.Subscribe([this] { SetCanHaveInput(true); });
        decksClosed = board->OnAllDecksClosed.Subscribe([this] { SetLevelEndInput(); });
    }
}

void InputManager::OnDisable() {
    // Drops just the three subscriptions that OnEnable takes; the two made in Start are kept.
    levelStarted.Reset();
    deckLaidOut.Reset();
    decksClosed.Reset();
}

void InputManager::Start() {
    Engine::TouchSelection* facility = selectByFinger.Get();
    if (facility == nullptr) return;
    cardSelected = facility->Selected.Subscribe([this](Engine::Selectable& selectable) { OnCardSelected(selectable); });
    // During the tutorial a tap beside the taught cards must not drop the lifted one.
    if (!GamePlay::FirstLevelTutorialRuns()) {
        clickedNothing = facility->TappedNothing.Subscribe([this] { OnClickedNothing(); });
    }
}

void InputManager::OnTapToStart() {
    if (GamePlay::DecksController* board = decks.Get()) board->StartDecks();
}

void InputManager::OnCardSelected(Engine::Selectable& selectable) {
    Card* card = selectable.GetGameObject().GetComponent<Card>();
    if (card == nullptr) return;
    if (CanSelect(*card)) {
        // Only accepted taps are counted; a refused tap, a wobbling main card or a lowered card
        // leaves the count alone.
        ++GlobalSettings::GlobalSettings::Current().InputCount;
        HandleCard(*card, selectable);
        return;
    }
    // The tutorial keeps its lifted card selected whatever is tapped.
    const bool keptByTutorial = GamePlay::FirstLevelTutorialRuns() && card->IsCardUp();
    if (keptByTutorial) return;
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->Deselect(selectable);
}

bool InputManager::CanSelect(Card& card) {
    Engine::TouchSelection* facility = selectByFinger.Get();
    // The tapped card is already in the selection, so a first card makes the size 1 and its
    // partner 2. A size of 3 means a tap on top of a full pair, which is refused.
    if (facility != nullptr && facility->SelectedObjects().size() > 2) return false;
    const Deck* deck = card.Deck();
    if (card.isNotSelectable || (deck != nullptr && deck->isCompleted)) return false;
    // Tested before isSwitching, so a main card answers a tap with its animation even while a swap
    // is running.
    if (card.isMainCard) {
        card.PlayMainCardAnimation();
        return false;
    }
    if (isSwitching) return false;
    // A resting card, first or second of the pair, passes only while input is open; that flag is
    // false until a deck has laid itself out.
    if (!card.IsCardUp()) return canHaveInput;
    // Tapping the lifted card puts it back, and with it the cards that slid aside.
    card.Deselect(true);
    return false;
}

void InputManager::HandleCard(Card& card, Engine::Selectable& /*selectable*/) {
    Engine::TouchSelection* facility = selectByFinger.Get();
    const std::size_t selected = facility != nullptr ? facility->SelectedObjects().size() : 0;
    // The size includes this tap: 1 means the card begins a pair, 2 means it completes one.
    if (selected == 1) {
        card.Select(true);
        if (GamePlay::FirstLevelTutorialRuns()) OnTutorialFirstCardSelected.Invoke();
        return;
    }
    if (selected != 2) return;
    StartRoutine(Switch());
    if (GamePlay::FirstLevelTutorialRuns()) OnTutorialCardsSwitched.Invoke();
}

void InputManager::OnClickedNothing() {
    if (!isSwitching) DeselectAll();
}

void InputManager::DeselectAll() {
    Engine::TouchSelection* facility = selectByFinger.Get();
    if (facility == nullptr) return;
    // Lowering a card may touch the selection, so walk a copy.
    const std::vector<Engine::Ref<Engine::Selectable>> selected = facility->SelectedObjects();
    for (const auto& selectable : selected) {
        if (Card* card = CardOf(selectable)) card->Deselect(true);
    }
    facility->DeselectAll();
}

bool InputManager::IsCorrectMove(const Card& card, const Card& swCard) {
    return LandsOnItsPlace(card, swCard) || LandsOnItsPlace(swCard, card);
}

Engine::Routine InputManager::Switch() {
    Engine::TouchSelection* facility = selectByFinger.Get();
    // The selection keeps tap order, so index 0 is the lifted card and index 1 its partner. If
    // either is no Card, nothing is swapped, but OnSwitch is still raised and the flag cleared, so
    // input does not stay locked.
    if (facility == nullptr || facility->SelectedObjects().size() < 2) co_return;
    isSwitching = true;
    const Engine::Ref<Card> card = CardOf(facility->SelectedObjects()[0]);
    const Engine::Ref<Card> swCard = CardOf(facility->SelectedObjects()[1]);
    if (card && swCard) {
        swCard->Select(false);
        HapticManager::Haptic(HapticType::Selection);
        co_await SwitchCards(card, swCard);
    }
    // Listeners run while isSwitching is still true; lifting becomes possible only after they
    // return.
    OnSwitch.Invoke();
    isSwitching = false;
}

Engine::Routine InputManager::SwitchCards(Engine::Ref<Card> card, Engine::Ref<Card> swCard) {
    // The move is judged before the command runs, because the test reads the deck and position
    // each card holds now, and the command changes both.
    if (IsCorrectMove(*card, *swCard)) {
        OnCorrectMove.Invoke();
    } else {
        OnWrongMove.Invoke();
    }
    Commands::CommandInvoker* moves = invoker.Get();
    GamePlay::DecksController* board = decks.Get();
    if (moves == nullptr || board == nullptr) co_return;
    const bool sameDeck = card->Deck() == swCard->Deck();
    moves->ExecuteCommand(Commands::MakeSwitchCommand(*board, *card, *swCard));
    // The board has changed; lifting waits until the cards have landed.
    co_await Engine::WaitWhile([board = decks] { return board && board->IsSwitchShowing(); });
    // Either card may have been destroyed while the routine was suspended, so both references are
    // tested again before use.
    if (!card || !swCard) co_return;
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->DeselectAll();
    // Only a swap between two decks lowers its cards here; after a swap inside one deck the
    // selection is just emptied.
    if (!sameDeck) {
        if (card) card->Deselect(true);
        if (swCard) swCard->Deselect(true);
    }
    // Switch is still waiting on this routine, so isSwitching stays true through the rest: 0.5 for
    // a swap inside a deck, 0.4 across decks.
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(sameDeck ? kInsideSwapRest : kCrossSwapRest);
    HapticManager::Haptic(HapticType::MediumImpact);
}

void InputManager::SetLevelEndInput() {
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->SetEnabled(false);
    if (GamePlay::DecksController* board = decks.Get()) board->SetSpreadValues();
    OnSwitchedInput.Invoke();
}

void InputManager::OnLevelSkipped() {
    OnLevelSkipping.Invoke();
    // The plan works on the board directly and does not go through the invoker held here.
    if (GamePlay::DecksController* board = decks.Get()) Commands::PlaySortingPlan(*board);
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->SetEnabled(false);
    canHaveInput = false;
    OnSwitchedInput.Invoke();
}

} // namespace Main::Scripts::Managers
