/*
 * Declares the notification manager that talks to the device, the kind of object
 * NotificationManager holds as its platform form. Scheduling and cancelling reach the device's
 * service, while the opening notification waits in optional strings until it is consumed. The
 * token, the filter and the night timing belong to NotificationManager, so the matching overrides
 * here are empty.
 */
#pragma once

#include "core/notifications/INotificationManager.h"

namespace QFN {

/// The platform form of the notification manager: it hands notifications to the device's notification service and
/// remembers the notification that opened the app.
class NotificationManagerAndroid : public INotificationManager {
public:
    static constexpr auto DefaultChannelId = "channel_id";
    static constexpr auto SmallIcon = "ic_icon_notif";
    static constexpr auto GenericLargeIcon = "large_icon_generic";
    // The settings key of the player's choice. Under another name the stored choice would no
    // longer be found, and the status would fall back to enabled.
    static constexpr auto PermissionsSetting = "NOTIFICATIONS_PERMISSIONS";

    NotificationManagerAndroid();

    [[nodiscard]] bool OpenStoreFlag() const override { return _openStoreFlag; }
    void SetOpenStoreFlag(bool value) override { _openStoreFlag = value; }
    // Does nothing, so no answer is ever given for the callback id.
    void RequestNotificationsAuthorization(std::string_view /*callbackId*/) override {}
    void ScheduleNotification(std::string_view notificationId, std::string_view notificationType,
                              std::string_view title, std::string_view message, int time, int badgeNumber,
                              std::optional<std::string> largeIconName) override;
    /// Accepted and ignored.
    void ScheduleCustomNotification(std::string_view, std::string_view, int,
                                    const std::vector<OrderedMap<std::string, std::string>>&) override {}
    void RemoveAllPendingNotifications() override;
    void RemovePendingNotification(std::string_view notificationId) override;
    void SetNotificationToken(std::string_view, std::string_view) override {}
    [[nodiscard]] std::string GetNotificationToken() override { return {}; }
    void Schedule(Notification& notification) override;
    [[nodiscard]] std::string GetAppOpenNotificationId() override;
    [[nodiscard]] std::string GetAppOpenNotificationType() override;
    [[nodiscard]] std::optional<NotificationOpen> GetAppOpenNotification() override;
    void ConsumeOpenNotification() override;
    // Filter and timing are dropped: a delay that arrives here is used as it is and has to be
    // corrected beforehand.
    void Initialize(IRPCService*, std::shared_ptr<INotificationFilter>, NotificationTiming) override {}
    void SetPushNotificationEnabled(bool enabled) override;
    [[nodiscard]] bool GetNotificationStatus() override;
    /// The first one wins, until the open notification is consumed.
    void SetNotificationOpen(std::string_view notificationId, std::string_view notificationOpenType) override;

private:
    // Replaces all four fields below, with none where the text lacks a key or can't be read.
    void ParseNotificationData(std::string_view text);

    // None means that nothing is known yet, while an empty string counts as set and keeps
    // SetNotificationOpen from writing.
    std::optional<std::string> _notificationOpenId, _notificationOpenType, _notificationAction,
        _notificationActionParams;
    bool _notificationEnabled = true;
    bool _openStoreFlag = false;
};

}  // namespace QFN
