#pragma once

#include <optional>

#include "base/Log.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// Turns every error line, from any thread, into a crash report with the stack that wrote it, on the next frame. Owned
/// by CrashLoggerService.
class ErrorReporter : public Object {
public:
    /// Calling it again changes nothing.
    void Init();
    void Stop() { _listener.reset(); }

private:
    std::optional<Log::Listener> _listener;
};

}  // namespace QFN
