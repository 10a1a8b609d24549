/*
 * Keeps executed commands in an owning history, newest last, beside a separate counter that is
 * announced on each step.
 */
#include "puzzle/CommandInvoker.h"

#include "shell/ItemPrefKeys.h"

#include <utility>

namespace Main::Scripts::Commands {

void CommandInvoker::Awake() { ResetCommands(); }

void CommandInvoker::ResetCommands() {
    commandHistory.clear();
    counter = 0;
}

void CommandInvoker::ExecuteCommand(std::unique_ptr<ICommand> command) {
    if (command == nullptr) return;
    command->Execute();
    commandHistory.push_back(std::move(command));
    // Bonus levels have no move limit, so their moves are not counted.
    if (ProgressionMap::ItemPrefKeys::BonusLevelReady()) return;
    SetCounter(counter + 1);
}

void CommandInvoker::Undo() {
    if (commandHistory.empty()) return;
    // Taking ownership keeps the command alive after it leaves the history, until its Undo has
    // run.
    const std::unique_ptr<ICommand> last = std::move(commandHistory.back());
    commandHistory.pop_back();
    last->Undo();
    SetCounter(counter - 1);
}

void CommandInvoker::RemoveCommands(int value) {
    for (int i = 0; i < value; ++i) {
        // Each erase shifts the rest while i moves on: from A B C D E, value 3 removes A, C and E,
        // leaving B and D.
        if (i < MoveCount()) commandHistory.erase(commandHistory.begin() + i);
        if (counter - 1 >= 0) SetCounter(counter - 1);
    }
}

void CommandInvoker::SetCounter(int value) {
    counter = value;
    OnCounterValueChanged.Invoke(counter);
}

} // namespace Main::Scripts::Commands
