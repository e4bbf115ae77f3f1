#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

// Small aids around the log.
namespace QFN {

/// Times a stretch of work in milliseconds and frames, from Start to StopLog.
class LogStopwatch {
public:
    explicit LogStopwatch(std::string color = "green", int indentLevel = 0);

    void Start();
    /// Answers the timing line, and writes it to the log file if asked to. The stopwatch then stands at zero until the
    /// next Start.
    std::string StopLog(std::string_view log, bool writeToLocal = false);

private:
    std::optional<std::chrono::steady_clock::time_point> _start;
    std::string _color;
    int64_t _startFrameCount = 0;
    std::string _indentLevelString;
};

/// Shows a canvas that blocks input while the log viewer is open.
class BDebugReporterProxy : public Component {
public:
    static void Describe(TypeBuilder<BDebugReporterProxy>& type);

    void OnShowReporter();
    void OnHideReporter();

private:
    Ref<Component> _canvas;
    Ref<Component> _raycaster;
};

class ILogger {
public:
    virtual ~ILogger() = default;
    void Log(std::string_view message) const { Log("", message); }
    virtual void Log(std::string_view tag, std::string_view message) const = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message) const = 0;
    virtual void LogError(std::string_view tag, std::string_view message) const = 0;
};

/// Writes straight to the device's log, which here is standard error.
class CustomMobileLogger : public ILogger {
public:
    using ILogger::Log;
    void Log(std::string_view tag, std::string_view message) const override { Write('D', tag, message); }
    void LogWarning(std::string_view tag, std::string_view message) const override { Write('W', tag, message); }
    void LogError(std::string_view tag, std::string_view message) const override { Write('E', tag, message); }

private:
    static void Write(char level, std::string_view tag, std::string_view message);
};

namespace ContextProfilerUtility {

/// Finds leaked contexts: follows the described links from `root` and warns of each that holds a context whose class
/// name contains the pattern. The classes that hold one are added to `foundTypes`, and are not walked again.
void LogAllActiveContextReferences(const Component& root, std::string_view searchPattern,
                                   std::vector<std::string>& foundTypes);

}  // namespace ContextProfilerUtility
}  // namespace QFN
