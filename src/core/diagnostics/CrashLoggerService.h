#pragma once

#include <fmt/format.h>

#include <memory>
#include <string_view>

#include "core/diagnostics/ICrashlyticsService.h"

namespace QFN {

class ErrorReporter;

/// What goes on record for crash analysis: `CrashLoggerService::Log("HideScreen {}", type)` leaves a breadcrumb. Each
/// call goes to every service, in the order of adding, and what one throws reaches the caller. The services outlive
/// a restart and end with the runtime. The logs and setters are safe on any thread.
namespace CrashLoggerService {

/// Adding one twice is the same as once.
void AddService(std::shared_ptr<ICrashlyticsService> service);
void AddExceptionReporter(std::shared_ptr<ErrorReporter> reporter);
void Initialize(IContext& context);
[[nodiscard]] bool IsInitialized();
void Restart();

void Log(std::string_view message);
template <class Arg, class... Args>
void Log(fmt::format_string<const Arg&, const Args&...> format, const Arg& arg, const Args&... args) {
    Log(fmt::format(format, arg, args...));
}

/// Reports an error that the game survived, with its stack text.
void LogException(std::string_view condition, std::string_view exceptionMessage);

void SetUserId(std::string_view userId);
void SetString(std::string_view key, std::string_view value);
void SetBool(std::string_view key, bool value);
void SetDouble(std::string_view key, double value);
void SetFloat(std::string_view key, float value);
void SetInt(std::string_view key, int value);

}  // namespace CrashLoggerService
}  // namespace QFN
