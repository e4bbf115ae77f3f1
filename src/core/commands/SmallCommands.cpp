/*
 * Small commands that do one step and then settle their status, at once or, for the timed one, in
 * a later callback; the restart command settles none itself.
 */
#include "core/commands/SmallCommands.h"

#include "core/diagnostics/CrashLoggerService.h"
#include "engine/runtime/Routine.h"
#include "util/DelegateExtensions.h"

namespace QFN {

void CustomActionCommand::Execute(IContext& context) {
    // A later call must not run the action again.
    if (!IsFinished()) SafeInvoke(_action);
    Succeed();
    CommandBase::Execute(context);
}

void DummyDebugCommand::CommandExecutionStart(IContext& context) {
    CallAfter(this, _time, [this] { Succeed(); });
}

CreateScreenCommand::CreateScreenCommand(Operation createScreenOperation)
    : _createScreenOperation(std::move(createScreenOperation)) {
    Code = CommandCode::CreateScreenCommand;
}

void CreateScreenCommand::CommandExecutionStart(IContext& context) {
    // Stored before Succeed, so that whoever reacts to the success finds the controller.
    _screenController = _createScreenOperation();
    Succeed();
    CommandBase::Execute(context);
}

RestartGameCommand::RestartGameCommand() {
    Code = CommandCode::RestartCommand;
    MaxExecutionTimeInternal = 300;
}

void RestartGameCommand::CommandExecutionStart(IContext& context) {
    CrashLoggerService::Log("Restart command execution");
    context.Resolve<IRestartable>().Restart();
}

}  // namespace QFN
