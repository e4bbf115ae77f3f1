#pragma once

#include <string_view>

#include "core/analytics/BaseEvent.h"

namespace QFN {

class IContext;
struct IAPPurchaseEvent;

/// An adapter over one analytics product, which overrides what that product can use. Owned by the Analytics facade.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    /// Other calls may come before this one.
    virtual void Initialize() {}
    virtual void InitializeWithContext(IContext& context) {}
    virtual void InitializeOnLogin() {}
    virtual void SetUserId(std::string_view userId) {}
    virtual void LogEvent(const BaseEvent& event) {}
    virtual void LogIapCurrency(const IAPPurchaseEvent& event) {}
    virtual void SetScreen(std::string_view screenName, float loadingTime) {}
    /// A text, a bool or a number; null clears the property.
    virtual void SetUserProperty(std::string_view name, const Data& value) {}
    virtual void Restart() {}
    /// `focus` is true on pausing.
    virtual void OnApplicationPause(bool focus) {}
    virtual void SetNotificationToken(std::string_view token) {}
    virtual void SetSessionTimeout(double seconds) {}
    /// Sends what is buffered.
    virtual void PushEvents() {}
};

}  // namespace QFN
