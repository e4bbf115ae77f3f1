#pragma once

#include "core/analytics/Analytics.h"
#include "platform/analytics/IAPPurchaseEvent.h"

namespace QFN {

/// Hears the analytics events and user properties until the next restart, each as its name and its parameters in JSON:
/// `survey {"survey_uid":"a",…}`.
struct RecordedAnalytics : IAnalyticsService {
    [[nodiscard]] static std::shared_ptr<RecordedAnalytics> Add() {
        const auto service = std::make_shared<RecordedAnalytics>();
        Analytics::AddService(service);
        return service;
    }

    void LogEvent(const BaseEvent& event) override {
        events.push_back(event.EventName + " " + Data(event.EventParameters).ToJson());
    }

    void LogIapCurrency(const IAPPurchaseEvent& event) override {
        purchases.push_back(event);
        LogEvent(event);
    }

    void SetUserProperty(std::string_view name, const Data& value) override {
        properties[std::string(name)] = value.ToJson();
    }

    std::vector<std::string> events;
    std::vector<IAPPurchaseEvent> purchases;
    /// The last value of each, in JSON: `null` once cleared.
    std::map<std::string, std::string> properties;
};

}  // namespace QFN
