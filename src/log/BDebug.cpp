/*
 * Puts the category in front of each log line and drops notes and warnings whose category is
 * outside the mask, while errors skip that test and raise a flag.
 */
#include "log/BDebug.h"

namespace QFN {

using Level = Log::Level;

void BDebug::Initialize(const DebugLogConfig& config) {
    QFN::Log::SetOutputFilter(Level::Error);
    _logMask = config.LogMask;
}

void BDebug::Log(LogCat category, std::string_view message) {
    if (ShouldLogMessage(category)) Write(Level::Info, category, message);
}

void BDebug::LogWarning(LogCat category, std::string_view message) {
    if (ShouldLogMessage(category)) Write(Level::Warning, category, message);
}

void BDebug::LogError(LogCat category, std::string_view message) {
    Write(Level::Error, category, message);
    AnyErrorPendingToView = true;
}

void BDebug::Write(Level level, LogCat category, std::string_view message) {
    // The full mask is no single category, so its lines start with "[Default]".
    QFN::Log::Write(level, fmt::format("[{}] {}", category == AllMask ? "Default" : ToString(category), message));
}

}  // namespace QFN
