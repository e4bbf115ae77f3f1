#pragma once

#include "core/commands/CommandBase.h"
#include "core/events/Events.h"

namespace QFN {

/// Asks the background polls for the next within half a second.
QFN_EVENT(GetAllMessagesTimerResetEvent);

/// The background queue, for polls of the server and for what links ask. Resolved from the global context.
class IAsyncCommandManager {
public:
    virtual ~IAsyncCommandManager() = default;

    /// Commands wait until this, and then run with that context, one at a time.
    virtual void Launch(IContext& context) = 0;
    /// Dropped while paused, unless `ignorePauseCheck`; so is a poll of a kind that is waiting already.
    virtual void PushCmd(CommandPtr cmd, bool ignorePauseCheck = false) = 0;
    /// Drops what waits, and lets the running command end.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

}  // namespace QFN
