#include "puzzle/SwitchCardCommand.h"

#include "puzzle/DecksController.h"
#include "shell/BetterWaitForSeconds.h"

namespace Main::Scripts::Commands {

namespace {

// The pause between a deck starting to open up and the next step of an undo.
constexpr float kUnCompletePause = 0.3f;

// Takes a completed deck's completion back; true when it did.
bool UnComplete(GamePlay::Deck& deck) {
    if (!deck.isCompleted) return false;
    if (auto* decks = GamePlay::DecksController::Instance()) decks->DeckUnCompleted(deck);
    return true;
}

} // namespace

SwitchCardCommand::SwitchCardCommand(GamePlay::Card& first, GamePlay::Card& second)
    : firstCard(&first), secondCard(&second), firstDeck(first.Deck()), secondDeck(second.Deck()) {}

bool SwitchCardCommand::Alive() const { return firstCard && secondCard && firstDeck && secondDeck; }

Engine::Routine SwitchCardCommand::Execute() { co_await FlyBoth(firstCard, secondCard); }

Engine::Routine SwitchCardCommand::Undo() {
    if (!Alive()) co_return;
    if (UnComplete(*firstDeck)) co_await Kiln::Utilities::BetterWaitForSeconds::Wait(kUnCompletePause);
    if (!Alive()) co_return;
    if (UnComplete(*secondDeck)) co_await Kiln::Utilities::BetterWaitForSeconds::Wait(kUnCompletePause);
    co_await FlyBoth(secondCard, firstCard);
}

Engine::Routine SwitchCardCommand::FlyBoth(Engine::Ref<GamePlay::Card> leaving, Engine::Ref<GamePlay::Card> arriving) {
    if (!Alive()) co_return;
    // Rest positions change only when the cards land, so both are read before either flies.
    const Engine::Vector3 leavingRest = leaving->RevertPos();
    const Engine::Vector3 arrivingRest = arriving->RevertPos();
    const Engine::Sequence intoFirst = firstDeck->SwitchCard(*leaving, *arriving, leavingRest);
    const Engine::Sequence intoSecond = secondDeck->SwitchCard(*arriving, *leaving, arrivingRest);
    co_await intoFirst.WaitForCompletion();
    co_await intoSecond.WaitForCompletion();
}

} // namespace Main::Scripts::Commands
