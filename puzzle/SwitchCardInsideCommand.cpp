#include "puzzle/SwitchCardInsideCommand.h"

#include "puzzle/DecksController.h"
#include "shell/BetterWaitForSeconds.h"

namespace Main::Scripts::Commands {

namespace {
// An undone deck opens up for this long before its cards jump back.
constexpr float kUnCompletePause = 1.0f;
} // namespace

SwitchCardInsideCommand::SwitchCardInsideCommand(GamePlay::Card& first, GamePlay::Card& second)
    : firstCard(&first), secondCard(&second), deck(first.Deck()) {}

Engine::Routine SwitchCardInsideCommand::Execute() { co_await Jump(firstCard, secondCard); }

Engine::Routine SwitchCardInsideCommand::Undo() {
    if (deck && deck->isCompleted) {
        if (auto* decks = GamePlay::DecksController::Instance()) decks->DeckUnCompleted(*deck);
        co_await Kiln::Utilities::BetterWaitForSeconds::Wait(kUnCompletePause);
    }
    co_await Jump(secondCard, firstCard);
}

Engine::Routine SwitchCardInsideCommand::Jump(Engine::Ref<GamePlay::Card> first, Engine::Ref<GamePlay::Card> second) {
    if (!deck || !first || !second) co_return;
    co_await deck->SwitchCardInside(*first, *second).WaitForCompletion();
}

} // namespace Main::Scripts::Commands
