#pragma once

#include <atomic>
#include <string_view>

#include "base/Log.h"
#include "log/LogCat.h"

namespace QFN {

template <class T>
class TypeBuilder;

/// The categories whose notes and warnings a build writes: the data asset of the same name.
struct DebugLogConfig {
    static void Describe(TypeBuilder<DebugLogConfig>& type);

    /// The stored setting in which a developer keeps a mask of their own, in decimal.
    static constexpr std::string_view DebugMaskKey = "Debug/LogMask";

    int64_t LogMask = INT64_MAX;
};

/// The game's log: `BDebug::LogError(LogCat::Rpc, "No reply to {}", name)` writes "[Rpc] No reply to …". Errors
/// always pass; notes and warnings are not even formatted unless their category is in the mask. Safe on any thread.
class BDebug {
public:
    /// Takes the mask and, from here on, prints only errors.
    static void Initialize(const DebugLogConfig& config = {});

    static void SetupLogMask(LogCat mask) { _logMask = ToUnderlying(mask); }
    [[nodiscard]] static bool ShouldLogMessage(LogCat category) { return (ToUnderlying(category) & _logMask) != 0; }

    /// Set by every error line; the log viewer clears it.
    static inline std::atomic<bool> AnyErrorPendingToView = false;

    static void Log(LogCat category, std::string_view message);
    static void LogWarning(LogCat category, std::string_view message);
    static void LogError(LogCat category, std::string_view message);

    template <class Arg, class... Args>
    static void Log(LogCat category, fmt::format_string<const Arg&, const Args&...> format, const Arg& arg,
                    const Args&... args) {
        if (ShouldLogMessage(category)) Log(category, fmt::format(format, arg, args...));
    }
    template <class Arg, class... Args>
    static void LogWarning(LogCat category, fmt::format_string<const Arg&, const Args&...> format, const Arg& arg,
                           const Args&... args) {
        if (ShouldLogMessage(category)) LogWarning(category, fmt::format(format, arg, args...));
    }
    template <class Arg, class... Args>
    static void LogError(LogCat category, fmt::format_string<const Arg&, const Args&...> format, const Arg& arg,
                         const Args&... args) {
        LogError(category, fmt::format(format, arg, args...));
    }

    /// Under the category text "Default", which any bit of the mask lets through.
    static void Log(std::string_view message) { Log(AllMask, message); }
    static void LogWarning(std::string_view message) { LogWarning(AllMask, message); }

    static void LogDebugError(std::string_view message) { LogError(LogCat::General, message); }
    static void LogErrorIfNull(const auto& value, std::string_view message) {
        if (!value) LogDebugError(message);
    }

private:
    static constexpr auto AllMask = static_cast<LogCat>(INT64_MAX);

    static void Write(QFN::Log::Level level, LogCat category, std::string_view message);

    static inline std::atomic<int64_t> _logMask = INT64_MAX;
};

}  // namespace QFN
