#include "core/diagnostics/ErrorReporter.h"

#include "base/StackTrace.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "engine/runtime/Tasks.h"

namespace QFN {

void ErrorReporter::Init() {
    if (_listener) return;
    _listener.emplace([&workers = System<Workers>()](Log::Level level, std::string_view line) {
        if (level != Log::Level::Error) return;
        // Taken while the writer is still there.
        workers.Post([&workers, message = std::string(line), stack = LogWritersStackTrace()] {
            workers.Enqueue(Lane::Files, [message, stack] {
                try {
                    CrashLoggerService::LogException(message, stack);
                } catch (const std::exception& error) {
                    // An error line would be reported in its turn, without end.
                    Log::Warning("A crash report was lost: {}", error.what());
                }
            });
        });
    });
    Runtime::Current().shuttingDown.Add(this, &ErrorReporter::Stop);
}

}  // namespace QFN
