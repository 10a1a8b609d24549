#include "puzzle/CommandInvoker.h"

#include "shell/ItemPrefKeys.h"

#include <utility>

namespace Main::Scripts::Commands {

void CommandInvoker::Awake() { ResetCommands(); }

void CommandInvoker::ResetCommands() {
    commandHistory.clear();
    counter = 0;
}

Engine::Routine CommandInvoker::ExecuteCommand(std::unique_ptr<ICommand> command) {
    co_await command->Execute();
    commandHistory.push_back(std::move(command));
    // Bonus levels have no move limit, so their moves are not counted.
    if (ProgressionMap::ItemPrefKeys::BonusLevelReady()) co_return;
    SetCounter(counter + 1);
}

void CommandInvoker::Undo() {
    if (commandHistory.empty()) return;
    std::unique_ptr<ICommand> last = std::move(commandHistory.back());
    commandHistory.pop_back();
    undoPlayback = StartRoutine(PlayUndo(std::move(last)));
    SetCounter(counter - 1);
}

void CommandInvoker::RemoveCommands(int value) {
    for (int i = 0; i < value; ++i) {
        if (i < MoveCount()) commandHistory.erase(commandHistory.begin() + i);
        if (counter - 1 >= 0) SetCounter(counter - 1);
    }
}

void CommandInvoker::SetCounter(int value) {
    counter = value;
    OnCounterValueChanged.Invoke(counter);
}

Engine::Routine CommandInvoker::PlayUndo(std::unique_ptr<ICommand> command) { co_await command->Undo(); }

} // namespace Main::Scripts::Commands
