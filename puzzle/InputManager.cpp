#include "puzzle/InputManager.h"

#include "framework/UIManager.h"
#include "puzzle/Card.h"
#include "puzzle/CommandInvoker.h"
#include "puzzle/Deck.h"
#include "puzzle/DecksController.h"
#include "puzzle/InGameUI.h"
#include "puzzle/SkipButton.h"
#include "puzzle/StarPanelHandler.h"
#include "puzzle/SwitchCardCommand.h"
#include "puzzle/SwitchCardInsideCommand.h"
#include "engine/input/Selectable.h"
#include "shell/BetterWaitForSeconds.h"
#include "shell/GlobalSettings.h"
#include "shell/HapticManager.h"
#include "shell/ItemPrefKeys.h"
#include "shell/PlayerPrefKeys.h"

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

Kiln::UI::InGame::InGameUI* GameScreen() {
    Kiln::UI::UIManager* ui = Kiln::UI::UIManager::Instance();
    return ui != nullptr ? ui->InGameUI() : nullptr;
}

void HideSkipButton() {
    const Kiln::UI::InGame::InGameUI* screen = GameScreen();
    if (screen == nullptr) return;
    if (UserInterface::SkipButton* skip = screen->SkipButton()) skip->SetButton(false);
}

Card* CardOf(const Engine::Ref<Engine::Selectable>& selectable) {
    return selectable ? selectable->GetGameObject().GetComponent<Card>() : nullptr;
}

// Whether card x, moved to the place of card y, lands on its own place: y's
// deck is of x's colour family and x's hue step is y's position there.
bool LandsOnItsPlace(const Card& x, const Card& y) {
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
    if (Kiln::UI::InGame::InGameUI* screen = GameScreen()) {
        levelStarted = screen->OnLevelStart.Subscribe([this] { OnTapToStart(); });
    }
}

void InputManager::OnDisable() { levelStarted.Reset(); }

void InputManager::Start() {
    Engine::TouchSelection* facility = selectByFinger.Get();
    if (facility == nullptr) return;
    cardSelected = facility->Selected.Subscribe([this](Engine::Selectable& selectable) { OnCardSelected(selectable); });
    // During the tutorial a tap beside the taught cards must not drop the lifted one.
    if (PlayerPrefKeys::IsFTUE() == 0) {
        clickedNothing = facility->TappedNothing.Subscribe([this] { OnClickedNothing(); });
    }
}

void InputManager::OnTapToStart() {
    if (auto* decks = GamePlay::DecksController::Instance()) decks->StartDecks();
}

void InputManager::OnCardSelected(Engine::Selectable& selectable) {
    Card* card = selectable.GetGameObject().GetComponent<Card>();
    if (card == nullptr) return;
    if (CanSelect(*card)) {
        ++GlobalSettings::GlobalSettings::InputCount;
        HandleCard(*card, selectable);
        return;
    }
    // The tutorial keeps its lifted card selected whatever is tapped.
    const bool keptByTutorial = PlayerPrefKeys::IsFTUE() != 0 && card->IsCardUp();
    if (keptByTutorial) return;
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->Deselect(selectable);
}

bool InputManager::CanSelect(Card& card) {
    Engine::TouchSelection* facility = selectByFinger.Get();
    if (facility != nullptr && facility->SelectedObjects().size() > 2) return false;
    const Deck* deck = card.Deck();
    if (card.isNotSelectable || (deck != nullptr && deck->isCompleted)) return false;
    if (card.isMainCard) {
        card.PlayMainCardAnimation();
        return false;
    }
    if (isSwitching) return false;
    if (!card.IsCardUp()) return canHaveInput;
    // Tapping the lifted card puts it back, and with it the cards that slid aside.
    card.Deselect(true);
    return false;
}

void InputManager::HandleCard(Card& card, Engine::Selectable& /*selectable*/) {
    Engine::TouchSelection* facility = selectByFinger.Get();
    const std::size_t selected = facility != nullptr ? facility->SelectedObjects().size() : 0;
    if (selected == 1) {
        card.Select(true);
        return;
    }
    if (selected == 2) StartRoutine(Switch());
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
    if (facility == nullptr || facility->SelectedObjects().size() < 2) co_return;
    isSwitching = true;
    const Engine::Ref<Card> card = CardOf(facility->SelectedObjects()[0]);
    const Engine::Ref<Card> swCard = CardOf(facility->SelectedObjects()[1]);
    if (card && swCard) {
        swCard->Select(false);
        HapticManager::Haptic(HapticType::Selection);
        co_await SwitchCards(card, swCard);
    }
    OnSwitch.Invoke();
    isSwitching = false;
}

Engine::Routine InputManager::SwitchCards(Engine::Ref<Card> card, Engine::Ref<Card> swCard) {
    if (IsCorrectMove(*card, *swCard)) {
        OnCorrectMove.Invoke();
    } else {
        OnWrongMove.Invoke();
    }
    Commands::CommandInvoker* invoker = Commands::CommandInvoker::Instance();
    if (invoker == nullptr) co_return;
    const bool sameDeck = card->Deck() == swCard->Deck();
    if (sameDeck) {
        co_await invoker->ExecuteCommand(std::make_unique<Commands::SwitchCardInsideCommand>(*card, *swCard));
    } else {
        co_await invoker->ExecuteCommand(std::make_unique<Commands::SwitchCardCommand>(*card, *swCard));
    }
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->DeselectAll();
    if (!sameDeck) {
        if (card) card->Deselect(true);
        if (swCard) swCard->Deselect(true);
    }
    co_await Kiln::Utilities::BetterWaitForSeconds::Wait(sameDeck ? kInsideSwapRest : kCrossSwapRest);
    HapticManager::Haptic(HapticType::MediumImpact);
}

void InputManager::SetLevelEndInput() {
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->SetEnabled(false);
    if (auto* decks = GamePlay::DecksController::Instance()) decks->SetSpreadValues();
    OnSwitchedInput.Invoke();
    HideSkipButton();
}

void InputManager::OnLevelSkipped() {
    if (!ProgressionMap::ItemPrefKeys::BonusLevelReady()) {
        const Kiln::UI::InGame::InGameUI* screen = GameScreen();
        if (UserInterface::StarPanelHandler* panel = screen != nullptr ? screen->StarPanelHandler() : nullptr) {
            panel->CheckStars(0);
        }
        HideSkipButton();
    }
    if (auto* decks = GamePlay::DecksController::Instance()) decks->CorrectlyArrangeDecks();
    if (Engine::TouchSelection* facility = selectByFinger.Get()) facility->SetEnabled(false);
    canHaveInput = false;
    OnSwitchedInput.Invoke();
}

} // namespace Main::Scripts::Managers
