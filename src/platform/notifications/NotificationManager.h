#pragma once

#include "core/GameSettings.h"
#include "core/notifications/INotificationManager.h"

namespace QFN {

/// Keeps notifications out of the night, asks the filter before each one, keeps the push token and sends it to the
/// server, and hands the rest to the platform form. Registered as INotificationManager in the global context.
class NotificationManager : public INotificationManager {
public:
    static constexpr auto TokenSetting = "notification/token";

    NotificationManager();
    ~NotificationManager() override;

    /// The delay moved out of the night window. `localNow` is the device's wall clock in seconds since 1970.
    [[nodiscard]] static int CorrectedDelay(int time, const NotificationTiming& timing, double localNow);
    /// The device's wall clock, in seconds since 1970.
    [[nodiscard]] static double LocalNow();

    std::shared_ptr<INotificationFilter> NotificationFilter;

    [[nodiscard]] bool OpenStoreFlag() const override { return _openStoreFlag; }
    void SetOpenStoreFlag(bool value) override { _openStoreFlag = value; }
    void RequestNotificationsAuthorization(std::string_view callbackId) override;
    void ScheduleNotification(std::string_view notificationId, std::string_view notificationType,
                              std::string_view title, std::string_view message, int time, int badgeNumber,
                              std::optional<std::string> largeIconName) override;
    void ScheduleCustomNotification(std::string_view notificationId, std::string_view layout, int time,
                                    const std::vector<OrderedMap<std::string, std::string>>& resources) override;
    void RemoveAllPendingNotifications() override;
    void RemovePendingNotification(std::string_view notificationId) override;
    void SetNotificationToken(std::string_view token, std::string_view fcmToken) override;
    [[nodiscard]] std::string GetNotificationToken() override { return _token.Value(); }
    void Schedule(Notification& notification) override;
    [[nodiscard]] std::string GetAppOpenNotificationId() override;
    [[nodiscard]] std::string GetAppOpenNotificationType() override;
    [[nodiscard]] std::optional<NotificationOpen> GetAppOpenNotification() override;
    void ConsumeOpenNotification() override;
    void Initialize(IRPCService* rpcService, std::shared_ptr<INotificationFilter> notificationsFilter,
                    NotificationTiming notifTimingConfig) override;
    void SetPushNotificationEnabled(bool enabled) override;
    [[nodiscard]] bool GetNotificationStatus() override;
    void SetNotificationOpen(std::string_view notificationId, std::string_view notificationOpenType) override;

private:
    /// The corrected delay, or none when the filter refuses it.
    [[nodiscard]] std::optional<int> Admit(std::string_view notificationId, int time);

    std::unique_ptr<INotificationManager> _platformManager;
    IRPCService* _rpcService = nullptr;
    NotificationTiming _timingConfig;
    bool _openStoreFlag = false;
    StringSetting _token;
    std::optional<NotificationOpen> _openNotification;
};

}  // namespace QFN
