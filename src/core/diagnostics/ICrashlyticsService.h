#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace QFN {

class IContext;

/// An adapter over one crash-reporting product. Owned by CrashLoggerService, which makes one call at a time, though
/// not all on one thread.
class ICrashlyticsService {
public:
    virtual ~ICrashlyticsService() = default;

    /// Runs again after each restart.
    virtual void Initialize(IContext& context) {}
    virtual void Log(std::string_view message) {}
    virtual void LogException(std::string_view condition, std::string_view exceptionMessage) {}
    virtual void SetUserId(std::string_view userId) {}
    virtual void SetString(std::string_view key, std::string_view value) {}
    virtual void SetBool(std::string_view key, bool value) {}
    virtual void SetDouble(std::string_view key, double value) {}
    virtual void SetFloat(std::string_view key, float value) {}
    virtual void SetInt(std::string_view key, int value) {}
    virtual void Restart() {}
};

/// An error report whose stack text was captured elsewhere.
class CustomException : public std::runtime_error {
public:
    CustomException(const std::string& message, std::string stackTrace)
        : runtime_error(message), StackTrace(std::move(stackTrace)) {}

    std::string StackTrace;
};

}  // namespace QFN
