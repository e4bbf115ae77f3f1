#pragma once

#include <mutex>
#include <vector>

#include "base/OrderedMap.h"
#include "core/diagnostics/ICrashlyticsService.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// The crash reports of the cloud platform. Until its SDK is ready everything waits, in order; the frames of the
/// logging path are taken out of each report's stack text, and reports are recorded on a worker. Owned by
/// CrashLoggerService. Safe on any thread.
class FirebaseCrashlyticsWrapper : public Object, public ICrashlyticsService {
public:
    void Initialize(IContext& context) override;
    void Log(std::string_view message) override;
    void LogException(std::string_view condition, std::string_view exceptionMessage) override;
    void SetUserId(std::string_view userId) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetInt(std::string_view key, int value) override;
    void Restart() override;

    /// The stack text without the lines of the logging path's own frames.
    [[nodiscard]] static std::string FilterStackTrace(std::string_view stackTrace);

private:
    void OnFirebaseInitialized();
    void LogQueued();

    std::mutex _lock;
    bool _initialized = false;
    std::string _userId;
    std::vector<std::string> _queuedLogs;
    std::vector<CustomException> _queuedExceptions;
    OrderedMap<std::string, std::string> _queuedCustomKeys;
};

}  // namespace QFN
