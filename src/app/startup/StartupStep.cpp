/*
 * Drives a start-up step as a coroutine: the first Execute starts the work, each later call
 * advances it, and an exception becomes a logged failure.
 */
#include "app/startup/StartupStep.h"

#include "base/TypeName.h"
#include "config/IConfig.h"
#include "log/BDebug.h"

namespace QFN {

void StartupStep::Execute(IContext& context) {
    if (IsFinished()) return;
    try {
        // The exchange yields Pending only once, so the work is created once. A context of the
        // wrong type throws std::bad_cast, caught below.
        if (std::exchange(CurrentStatus, CommandStatus::Running) == CommandStatus::Pending)
            _work = RunAsync(dynamic_cast<IIncrementalContext&>(context));
        if (!_work.Step()) Succeed();
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::AsyncCommand, "{} failed: {}", TypeName(typeid(*this)), error.what());
        Fail(error.what());
    }
}

Routine StartupStep::RunAsync(IIncrementalContext& context) { co_return Run(context); }

Wait StartupStep::ConfigsLoaded(IContext& context) {
    return Until([config = context.Link<IConfig>()] { return config->Loaded(); });
}

}  // namespace QFN
