/*
 * Passes each analytics report to the services held in the runtime's Registry. AddService fills
 * it, InitializeAsync starts them frame by frame, and the other calls walk Services() with a
 * member-function pointer. Start-up and event calls go through CallGuarded, so one service's
 * exception doesn't stop the rest; in TellEach it ends the walk. Restart puts in an empty
 * Registry, after which InitializeAsync can run again.
 */
#include "core/analytics/Analytics.h"

#include "base/StackTrace.h"
#include "core/Util.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Digest.h"
#include "log/BDebug.h"

namespace QFN::Analytics {
namespace {

/// A system of the runtime.
struct Registry {
    std::vector<std::shared_ptr<IAnalyticsService>> services;
    bool initialized = false;
};

// Catches what derives from std::exception; anything else thrown passes on to the caller.
void CallGuarded(IAnalyticsService& service, auto operation, auto&... args) {
    try {
        (service.*operation)(args...);
    } catch (const std::exception& error) {
        // The stack is the one that caught it: the service's own frames are gone by now.
        CrashLoggerService::LogException(error.what(), CurrentStackTrace());
        BDebug::LogError(LogCat::Analytics, error.what());
    }
}

void TellEachGuarded(auto operation, auto&... args) {
    for (const auto& service : Services()) CallGuarded(*service, operation, args...);
}

void TellEach(auto operation, const auto&... args) {
    for (const auto& service : Services()) (*service.*operation)(args...);
}

}  // namespace

void AddService(std::shared_ptr<IAnalyticsService> service) {
    auto& services = System<Registry>().services;
    // Compares pointers, so two separate objects of one class both stay.
    if (std::ranges::count(services, service) == 0) services.push_back(std::move(service));
}

std::span<const std::shared_ptr<IAnalyticsService>> Services() {
    // With no runtime or Registry the span is empty. It views the vector itself, so don't keep it
    // across AddService or Restart.
    const Registry* registry = Runtime::Exists() ? Runtime::Current().Find<Registry>() : nullptr;
    if (!registry) return {};
    return registry->services;
}

Routine InitializeAsync() {
    if (System<Registry>().initialized) co_return;
    // Asks Services() anew by index, because a service added during the wait may move the vector's
    // storage.
    for (size_t i = 0; i < Services().size(); ++i) {
        CallGuarded(*Services()[i], &IAnalyticsService::Initialize);
        co_await NextFrame();
    }
    System<Registry>().initialized = true;
}

void InitializeWithContext(IContext& context) { TellEachGuarded(&IAnalyticsService::InitializeWithContext, context); }

void InitOnLogin() { TellEachGuarded(&IAnalyticsService::InitializeOnLogin); }

void LogEvent(const BaseEvent& event) { TellEachGuarded(&IAnalyticsService::LogEvent, event); }

void LogIapCurrency(const IAPPurchaseEvent& iapEvent) { TellEachGuarded(&IAnalyticsService::LogIapCurrency, iapEvent); }

void LogEventInto(IAnalyticsService& service, const BaseEvent& event) {
    CallGuarded(service, &IAnalyticsService::LogEvent, event);
}

void SetUserId(std::string_view userId) { TellEach(&IAnalyticsService::SetUserId, userId); }

void SetScreen(std::string_view screenName, float loadingTime) {
    TellEach(&IAnalyticsService::SetScreen, screenName, loadingTime);
}

void SetUserProperty(std::string_view name, const Data& value) {
    TellEach(&IAnalyticsService::SetUserProperty, name, value);
}

void OnApplicationPause(bool focus) { TellEach(&IAnalyticsService::OnApplicationPause, focus); }

void SetNotificationToken(std::string_view token) { TellEach(&IAnalyticsService::SetNotificationToken, token); }

void SetSessionTimeout(double seconds) { TellEach(&IAnalyticsService::SetSessionTimeout, seconds); }

void PushEvents() { TellEach(&IAnalyticsService::PushEvents); }

void Restart() {
    // The Registry is emptied before the first service is told, so one added during these calls
    // lands in the new Registry and stays. The local copy keeps the old ones until the loop ends.
    for (const Registry ended = std::exchange(System<Registry>(), {}); const auto& service : ended.services)
        service->Restart();
}

std::string GenerateEventId() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // Counts local time in units of 100 nanoseconds, so one second adds 10,000,000.
    const TimeSpan sinceYearOne = Util::GetDateInLocalTimeFromUtcTimeStamp(Time::UnixNow()) - MinDateTime;
    return fmt::format("{}_{}", Digest::NewUuid(), Ticks(sinceYearOne).count());
}

std::string GetPlayerSegment(double totalIapUsd) {
    // The comparisons are strict and run from the top, so a boundary falls to the lower segment:
    // 20 gives supporters, 20.01 gives fans.
    if (totalIapUsd > 500) return "superfans_plus";
    if (totalIapUsd > 100) return "superfans";
    if (totalIapUsd > 20) return "fans";
    if (totalIapUsd > 5) return "supporters";
    if (totalIapUsd > 0) return "coffeebuyers";
    return "player";
}

}  // namespace QFN::Analytics
