/*
 * Passes calls of Execute down to child commands and folds their outcomes into one. Adopt takes a
 * child in and forwards its notifications, Execute moves the children on, and Finish stops the
 * forwarding and settles the status. The sequence keeps its place in an index, while the batch
 * asks the children's own state.
 */
#include "core/commands/CompositeCommands.h"

#include "log/BDebug.h"

namespace QFN {

float CompositeCommand::Progress() const {
    // Without children the mean would divide by zero.
    if (_compositeCommands.empty()) return CommandBase::Progress();
    float sum = 0;
    for (const CommandPtr& child : _compositeCommands) sum += child->Progress();
    return sum / _compositeCommands.size();
}

int CompositeCommand::LeafCommandsCount() const {
    int count = 0;
    for (const CommandPtr& child : _compositeCommands) count += child->LeafCommandsCount();
    return count;
}

bool CompositeCommand::Adopt(const CommandPtr& cmd) {
    _compositeCommands.push_back(cmd);
    // The command is in the list by now, so a count of 2 means a repeat: it keeps its second
    // place, but a second set of handlers would announce everything twice.
    if (std::ranges::count(_compositeCommands, cmd) > 1) return false;
    cmd->CommandStartedEvent.Add(this, [this](CommandCode code) { LeafCommandStartedEvent(code); });
    cmd->CommandDoneEvent.Add(this, [this](CommandStatus, CommandCode code) { LeafCommandDoneEvent(code); });
    return true;
}

void CompositeCommand::Finish() {
    // Children are shared and may outlive this command, while the handlers capture `this`.
    for (const CommandPtr& child : _compositeCommands) {
        child->CommandStartedEvent.RemoveAll(this);
        child->CommandDoneEvent.RemoveAll(this);
        if (auto* composite = dynamic_cast<CompositeCommand*>(child.get())) {
            composite->LeafCommandStartedEvent.RemoveAll(this);
            composite->LeafCommandDoneEvent.RemoveAll(this);
        }
        if (child->CurrentStatus == CommandStatus::Failure) Fail("Composite command status: " + child->StatusMessage);
    }
    Succeed();
}

void CommandsSequence::AddCommand(CommandPtr cmd) {
    if (!cmd) return BDebug::LogDebugError("Should not be null ");
    MaxExecutionTimeInternal += cmd->MaxExecutionTime();
    // Adopt stands first so that it runs for every kind of command; with the operands swapped, one
    // that is no batch would not be added.
    if (auto* batch = dynamic_cast<CommandsBatch*>(cmd.get()); Adopt(cmd) && batch) {
        batch->LeafCommandStartedEvent.Add(this, [this](CommandCode code) { LeafCommandStartedEvent(code); });
        batch->LeafCommandDoneEvent.Add(this, [this](CommandCode code) { LeafCommandDoneEvent(code); });
    }
}

void CommandsSequence::Execute(IContext& context) {
    if (!IsFinished()) Advance(context);
    CommandBase::Execute(context);
}

// Two children that need one call each take five calls: run, step to 1, run, step to 2, finish.
// Without the inclusive flag, the call that sees a failed child finishes the sequence.
void CommandsSequence::Advance(IContext& context) {
    CurrentStatus = CommandStatus::Running;
    if (_currentCommandIndex >= _compositeCommands.size()) return Finish();
    CommandBase& child = *_compositeCommands[_currentCommandIndex];
    if (!child.IsFinished())
        child.Execute(context);
    else if (child.CurrentStatus == CommandStatus::Success || _inclusiveFailureCondition)
        ++_currentCommandIndex;
    else
        Finish();
}

void CommandsBatch::AddCommand(CommandPtr cmd) {
    if (!cmd) throw std::invalid_argument("CommandsBatch::AddCommand needs a command");
    MaxExecutionTimeInternal = std::max(MaxExecutionTimeInternal, cmd->MaxExecutionTime());
    Adopt(cmd);
}

void CommandsBatch::Execute(IContext& context) {
    if (IsFinished()) return;
    CurrentStatus = CommandStatus::Running;
    // An empty batch counts as all finished, and ends on its first call.
    if (std::ranges::all_of(_compositeCommands, &CommandBase::IsFinished)) return Finish();
    for (size_t i = 0; i < _compositeCommands.size(); ++i)
        if (!_compositeCommands[i]->IsFinished()) _compositeCommands[i]->Execute(context);
}

}  // namespace QFN
