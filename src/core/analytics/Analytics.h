#pragma once

#include <memory>
#include <span>

#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/IAnalyticsService.h"
#include "engine/runtime/Routine.h"

/// Where every feature reports: `Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "lives", ""))`. Each call goes
/// to every service, in the order of adding, and with none it is lost. The services last until a restart. Main thread
/// only.
namespace QFN::Analytics {

/// Adding one twice is the same as once.
void AddService(std::shared_ptr<IAnalyticsService> service);
[[nodiscard]] std::span<const std::shared_ptr<IAnalyticsService>> Services();

/// The first service of that class, or null.
template <class T>
[[nodiscard]] T* GetService() {
    for (const auto& service : Services())
        if (T* found = dynamic_cast<T*>(service.get())) return found;
    return nullptr;
}

// What a service throws in one of these is reported, and the next service is still called.

/// Starts one service a frame, unless that was done since the last restart.
Routine InitializeAsync();
void InitializeWithContext(IContext& context);
void InitOnLogin();
void LogEvent(const BaseEvent& event);
void LogIapCurrency(const IAPPurchaseEvent& iapEvent);
void LogEventInto(IAnalyticsService& service, const BaseEvent& event);

template <class T>
void LogEventIntoSpecificService(const BaseEvent& event) {
    if (T* service = GetService<T>()) LogEventInto(*service, event);
}

// What a service throws in one of these reaches the caller.

void SetUserId(std::string_view userId);
void SetScreen(std::string_view screenName, float loadingTime);
/// A text, a bool or a number; null clears the property.
void SetUserProperty(std::string_view name, const Data& value);
void OnApplicationPause(bool focus);
void SetNotificationToken(std::string_view token);
void SetSessionTimeout(double seconds);
void PushEvents();
/// Tells the services and forgets them.
void Restart();

[[nodiscard]] std::string GenerateEventId();

/// The player's segment by what they spent in the store, in dollars: from "player" to "superfans_plus".
[[nodiscard]] std::string GetPlayerSegment(double totalIapUsd);

}  // namespace QFN::Analytics
