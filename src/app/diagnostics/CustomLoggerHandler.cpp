/*
 * Formats a line and sends it to the logger by level; a format that fails becomes a logged
 * exception, not a thrown one.
 */
#include "app/diagnostics/CustomLoggerHandler.h"

#include "base/StackTrace.h"

namespace QFN {

constexpr auto Tag = "TamSprig";

void CustomLoggerHandler::LogFormat(Log::Level logType, std::string_view format, fmt::format_args args) const {
    try {
        const std::string line = fmt::vformat(format, args) + " ";
        switch (logType) {
            case Log::Level::Info: return _customLogger->Log(Tag, line);
            case Log::Level::Warning: return _customLogger->LogWarning(Tag, line);
            case Log::Level::Error:
            case Log::Level::Exception: return _customLogger->LogError(Tag, line);
        }
        // Reached only by a value outside the cases above, as each of them returns. The exception
        // is an object to log and is not thrown.
        LogException(std::out_of_range("logType"));
    } catch (const fmt::format_error& error) {
        LogException(error);
    }
}

void CustomLoggerHandler::LogException(const std::exception& exception) const {
    // An exception carries no stack of its own: the caller's stands for it.
    _customLogger->LogError(Tag, fmt::format("{}\n\t{} ", exception.what(), CurrentStackTrace()));
}

}  // namespace QFN
