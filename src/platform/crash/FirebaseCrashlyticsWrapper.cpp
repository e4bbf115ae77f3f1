/*
 * Holds back log lines, exceptions, custom keys and the user id until Firebase is initialized,
 * then passes them to the live CloudPlatform. Initialize goes on at once or waits for the
 * initializer's signal, and both ways lead to OnFirebaseInitialized, which turns collection on,
 * raises _initialized and then empties the queues. _lock guards that flag and the queues; the
 * calls that log or set something read the flag under it to choose between queueing and sending.
 */
#include "platform/crash/FirebaseCrashlyticsWrapper.h"

#include "core/AppDefinesConverter.h"
#include "core/device/MultiDevice.h"
#include "engine/runtime/Tasks.h"
#include "platform/analytics/FirebaseAnalyticsWrapper.h"
#include "platform/cloud/CloudPlatform.h"

namespace QFN {
namespace {

/// The frames of the logging path itself, which every report would otherwise begin with.
constexpr std::string_view LoggingFrames[] = {"Log::Write", "Log::Error", "BDebug::LogError",
                                              "ErrorReporter::", ".BDebug:LogError"};

}  // namespace

// A line goes if it contains one of the frame names anywhere, matched by case. Each kept line is
// given a line break, even the last: the lines "Run", "Log::Error", "Main" become "Run" and
// "Main", each with its break.
std::string FirebaseCrashlyticsWrapper::FilterStackTrace(std::string_view stackTrace) {
    std::string kept;
    for (const std::string_view line : Split(stackTrace, '\n')) {
        if (std::ranges::any_of(LoggingFrames, [line](std::string_view frame) { return Contains(line, frame); }))
            continue;
        kept.append(line).push_back('\n');
    }
    return kept;
}

void FirebaseCrashlyticsWrapper::Initialize(IContext&) {
    if (FirebaseInitializer::IsInitialized())
        OnFirebaseInitialized();
    else
        FirebaseInitializer::OnInitialized().Add(this, &FirebaseCrashlyticsWrapper::OnFirebaseInitialized);
}

void FirebaseCrashlyticsWrapper::Restart() {
    // Ends the wait for the signal; the flag and what is queued stay as they are.
    FirebaseInitializer::OnInitialized().Remove(this, &FirebaseCrashlyticsWrapper::OnFirebaseInitialized);
}

void FirebaseCrashlyticsWrapper::OnFirebaseInitialized() {
    FirebaseInitializer::OnInitialized().Remove(this, &FirebaseCrashlyticsWrapper::OnFirebaseInitialized);
    CloudPlatform::WithLive([](CloudPlatform& cloud) { cloud.SetCrashlyticsCollectionEnabled(true); });
    {
        // The flag must be up before LogQueued runs, because Log and SetString check it again and
        // would put the entries straight back into the queues.
        const std::lock_guard hold(_lock);
        _initialized = true;
    }
    CloudPlatform::WithLive([](CloudPlatform& cloud) {
        cloud.SetLogLevel(AppDefinesConverter::QfnLog ? CloudLogLevel::Debug : CloudLogLevel::Error);
    });
    LogQueued();
    SetString("uid", MultiDevice::GetUserId());
    SetString("deviceUid", MultiDevice::GetDeviceId());
}

void FirebaseCrashlyticsWrapper::LogQueued() {
    std::string userId;
    std::vector<std::string> logs;
    std::vector<CustomException> exceptions;
    OrderedMap<std::string, std::string> keys;
    {
        // The queues are moved out under the lock and sent after its release, since Log and
        // SetString lock _lock themselves and a std::mutex must not be locked twice by one thread.
        const std::lock_guard hold(_lock);
        userId = std::exchange(_userId, {});
        logs = std::exchange(_queuedLogs, {});
        exceptions = std::exchange(_queuedExceptions, {});
        keys = std::exchange(_queuedCustomKeys, {});
    }
    if (!userId.empty()) CloudPlatform::WithLive([&](CloudPlatform& cloud) { cloud.SetCrashUserId(userId); });
    for (const std::string& line : logs) Log(line);
    CloudPlatform::WithLive([&](CloudPlatform& cloud) {
        for (const CustomException& report : exceptions) cloud.RecordException(report.what(), report.StackTrace);
    });
    for (const auto& [key, value] : keys) SetString(key, value);
}

void FirebaseCrashlyticsWrapper::Log(std::string_view message) {
    {
        const std::lock_guard hold(_lock);
        if (!_initialized) return _queuedLogs.emplace_back(message), void();
    }
    CloudPlatform::WithLive([&](CloudPlatform& cloud) { cloud.CrashLog(message); });
}

void FirebaseCrashlyticsWrapper::LogException(std::string_view condition, std::string_view exceptionMessage) {
    std::string stack;
    try {
        // If filtering throws, the report keeps the whole stack text rather than being lost.
        stack = FilterStackTrace(exceptionMessage);
    } catch (const std::exception&) {
        stack = exceptionMessage;
    }
    CustomException report(std::string(condition), std::move(stack));
    const std::lock_guard hold(_lock);
    if (!_initialized) return _queuedExceptions.push_back(std::move(report));
    // The caller does not wait for the record. The platform is looked up when the worker runs, since the game that
    // was running may have gone by then.
    CloudPlatform::WithLive([&](CloudPlatform& cloud) {
        cloud.RecordWorkers().Enqueue(Lane::Files, [report = std::move(report)] {
            CloudPlatform::WithLive(
                [&](CloudPlatform& live) { live.RecordException(report.what(), report.StackTrace); });
        });
    });
}

void FirebaseCrashlyticsWrapper::SetUserId(std::string_view userId) {
    {
        const std::lock_guard hold(_lock);
        // A later id replaces the waiting one, and LogQueued passes on no empty id.
        if (!_initialized) return _userId = userId, void();
    }
    CloudPlatform::WithLive([&](CloudPlatform& cloud) { cloud.SetCrashUserId(userId); });
}

void FirebaseCrashlyticsWrapper::SetString(std::string_view key, std::string_view value) {
    {
        const std::lock_guard hold(_lock);
        // A key set again while waiting keeps its last value.
        if (!_initialized) return _queuedCustomKeys[std::string(key)] = value, void();
    }
    CloudPlatform::WithLive([&](CloudPlatform& cloud) { cloud.SetCustomKey(key, value); });
}

void FirebaseCrashlyticsWrapper::SetBool(std::string_view key, bool value) { SetString(key, value ? "true" : "false"); }

void FirebaseCrashlyticsWrapper::SetDouble(std::string_view key, double value) {
    SetString(key, fmt::format("{}", value));
}

void FirebaseCrashlyticsWrapper::SetFloat(std::string_view key, float value) {
    // Formatted as a float on purpose of precision: 0.1f gives "0.1", while widened to double it
    // would give "0.10000000149011612".
    SetString(key, fmt::format("{}", value));
}

void FirebaseCrashlyticsWrapper::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

}  // namespace QFN
