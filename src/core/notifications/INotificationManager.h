#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Data.h"
#include "config_tables/SystemTables.h"
#include "core/notifications/Notification.h"

namespace QFN {

class INotificationFilter;
class IRPCService;

using NotificationTiming = std::optional<FBConfig::LocalPushNotificationsTimingConfigT>;

/// The game's one road to the device's notifications. Resolved from the global context. Main thread only.
class INotificationManager {
public:
    virtual ~INotificationManager() = default;

    [[nodiscard]] virtual bool OpenStoreFlag() const = 0;
    virtual void SetOpenStoreFlag(bool value) = 0;
    virtual void RequestNotificationsAuthorization(std::string_view callbackId) = 0;
    /// `time` is in seconds from now.
    virtual void ScheduleNotification(std::string_view notificationId, std::string_view notificationType,
                                      std::string_view title, std::string_view message, int time, int badgeNumber,
                                      std::optional<std::string> largeIconName) = 0;
    virtual void ScheduleCustomNotification(std::string_view notificationId, std::string_view layout, int time,
                                            const std::vector<OrderedMap<std::string, std::string>>& resources) = 0;
    virtual void RemoveAllPendingNotifications() = 0;
    virtual void RemovePendingNotification(std::string_view notificationId) = 0;
    /// The second is the messaging token.
    virtual void SetNotificationToken(std::string_view token, std::string_view userId) = 0;
    [[nodiscard]] virtual std::string GetNotificationToken() = 0;
    virtual void Schedule(Notification& notification) = 0;
    [[nodiscard]] virtual std::string GetAppOpenNotificationId() = 0;
    [[nodiscard]] virtual std::string GetAppOpenNotificationType() = 0;
    [[nodiscard]] virtual std::optional<NotificationOpen> GetAppOpenNotification() = 0;
    virtual void ConsumeOpenNotification() = 0;
    /// May be called again; each call replaces all three.
    virtual void Initialize(IRPCService* rpcService, std::shared_ptr<INotificationFilter> notificationsFilter,
                            NotificationTiming notifTimingConfig) = 0;
    virtual void SetPushNotificationEnabled(bool enabled) = 0;
    /// Whether the player lets the game notify.
    [[nodiscard]] virtual bool GetNotificationStatus() = 0;
    virtual void SetNotificationOpen(std::string_view notificationId, std::string_view notificationOpenType) = 0;
};

}  // namespace QFN
