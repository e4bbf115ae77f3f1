#pragma once

#include "core/commands/CommandBase.h"
#include "core/context/ScopedContext.h"
#include "engine/runtime/Routine.h"

namespace QFN {

/// A step of the start-up, which is given the global context and has no time limit. It succeeds when its work ends;
/// what the work throws is logged and fails the step, and the start-up goes on.
class StartupStep : public CommandBase {
public:
    void Execute(IContext& context) final;

protected:
    /// A step overrides one of these two: the first for work of one frame.
    virtual void Run(IIncrementalContext& context) {}
    virtual Routine RunAsync(IIncrementalContext& context);

    [[nodiscard]] static Wait ConfigsLoaded(IContext& context);

private:
    Routine _work;
};

}  // namespace QFN
