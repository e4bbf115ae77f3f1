#pragma once

#include <fmt/core.h>

#include "base/Log.h"
#include "core/diagnostics/LogTools.h"

namespace QFN {

/// The game's logger, which is the device's.
using CustomLogger = CustomMobileLogger;

/// Passes log lines on to a logger under the game's tag. A developer hands it the lines from a Log::Listener.
class CustomLoggerHandler {
public:
    explicit CustomLoggerHandler(std::shared_ptr<ILogger> logger = std::make_shared<CustomLogger>())
        : _customLogger(std::move(logger)) {}

    /// A format that does not fit its arguments is logged as an error.
    void LogFormat(Log::Level logType, std::string_view format, fmt::format_args args = {}) const;
    void LogException(const std::exception& exception) const;

private:
    std::shared_ptr<ILogger> _customLogger;
};

namespace AssumptionChecker {

inline void CheckWithWarning(bool predicate, std::string_view message) {
    if (!predicate) Log::Warning("Assertion failed with message: {}", message);
}

inline void CheckWithError(bool predicate, std::string_view message) {
    if (!predicate) Log::Error("Assertion failed with message: {}", message);
}

}  // namespace AssumptionChecker
}  // namespace QFN
