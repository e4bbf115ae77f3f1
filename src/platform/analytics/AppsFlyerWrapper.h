#pragma once

#include "core/analytics/IAnalyticsService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace QFN {

class IConfig;

/// The receiver of the attribution service's callbacks, on the scene object "AppsFlyerTrackerCallbacks". The game
/// makes no use of attribution data, so each callback does nothing.
class AppsFlyerCallbackReceiver : public Component {
public:
    void onConversionDataSuccess(const std::string&) {}
    void onConversionDataFail(const std::string&) {}
    void onAppOpenAttribution(const std::string&) {}
    void onAppOpenAttributionFailure(const std::string&) {}
};

/// Ties the install to the player for the attribution service, and tells it the funnel's flagged steps, the level
/// milestones of the system config and the push token. Its attribution id becomes a user property of every analytics
/// service and a key of the crash reports. Owned by the Analytics facade.
class AppsFlyerWrapper : public IAnalyticsService {
public:
    static constexpr std::string_view ReceiverName = "AppsFlyerTrackerCallbacks";
    /// The developer key, a setting which the environment may replace.
    static constexpr std::string_view DevKeySetting = "TAMSPRIG_ATTRIBUTION_KEY";

    void Initialize() override;
    void InitializeWithContext(IContext& context) override;
    void SetUserId(std::string_view userId) override;
    void LogEvent(const BaseEvent& event) override;
    void SetNotificationToken(std::string_view token) override;

    /// Whether the service was started in this process.
    [[nodiscard]] static bool IsStarted() { return static_cast<bool>(_goAppsFlyer); }

private:
    /// The receiver, which outlives restarts: its existence is the service's started state.
    static inline Ref<Node> _goAppsFlyer;
    IConfig* _config = nullptr;
};

}  // namespace QFN
