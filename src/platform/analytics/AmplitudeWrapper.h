#pragma once

#include <vector>

#include "core/analytics/IAnalyticsService.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// Reports events, user properties and purchases to the product analytics service. Its SDK starts at once, but what
/// comes before the player's user id, and one frame more, waits and is sent in order. Owned by the Analytics facade.
class AmplitudeWrapper : public Object, public IAnalyticsService {
public:
    /// The build's two keys; settings, which the environment may replace.
    static constexpr std::string_view ReleaseKeySetting = "TAMSPRIG_PRODUCT_ANALYTICS_KEY";
    static constexpr std::string_view DebugKeySetting = "TAMSPRIG_PRODUCT_ANALYTICS_DEBUG_KEY";

    void Initialize() override;
    void SetUserId(std::string_view userId) override;
    void LogEvent(const BaseEvent& event) override;
    void LogIapCurrency(const IAPPurchaseEvent& event) override;
    void SetUserProperty(std::string_view name, const Data& value) override;
    void PushEvents() override;

    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }

private:
    void _internalInitialized();
    void FillQueuedEvents();

    bool _isInitialized = false;
    bool _readying = false;
    std::vector<BaseEvent> _cachedEvents;
    /// By kind, in the order in which they are sent: texts, truth values, numbers, whole numbers.
    std::vector<std::pair<std::string, Data>> _textProperties, _boolProperties, _doubleProperties, _intProperties;
};

}  // namespace QFN
