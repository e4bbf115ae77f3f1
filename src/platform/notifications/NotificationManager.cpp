/*
 * Stands between the game and the platform's notification manager. Each of the three scheduling
 * methods goes through Admit, which moves the delay out of the quiet hours and then asks the
 * filter, and only an admitted notification is forwarded. Removals go to the filter as well as to
 * the platform. Initialize supplies the RPC service, the filter and the timing; where one of them
 * is null, its step is skipped.
 */
#include "platform/notifications/NotificationManager.h"

#include <cmath>
#include <ctime>

#include "engine/runtime/Runtime.h"
#include "net/json/RPCFactory.h"
#include "platform/notifications/INotificationFilter.h"
#include "platform/notifications/NotificationManagerAndroid.h"

namespace QFN {

NotificationManager::NotificationManager()
    : _platformManager(std::make_unique<NotificationManagerAndroid>()), _token(TokenSetting, "") {}

NotificationManager::~NotificationManager() = default;

// Works on a clock of local seconds, so the remainder by 86400 is the local time of day. With
// MinHour 9, MaxHour 21 and NightShiftOffset 10, a delay of 10800 asked at 20:00 would fire at
// 23:00; ten hours more make it 09:00, and the result is 46800.
int NotificationManager::CorrectedDelay(int time, const NotificationTiming& timing, double localNow) {
    // Timing whose fields all have their default values counts as not configured, like null.
    if (!timing || *timing == FBConfig::LocalPushNotificationsTimingConfigT{}) return time;
    const double fire = localNow + time;
    const double secondsOfDay = fire - 86400.0 * std::floor(fire / 86400.0);
    const int hour = static_cast<int>(secondsOfDay / 3600.0);
    // The first hour is included and the last is not: with 9 and 21, 09:00 passes and 21:00 is
    // shifted.
    if (timing->MinHour <= hour && hour < timing->MaxHour) return time;
    const double shifted = fire + timing->NightShiftOffset * 3600.0;
    return static_cast<int>(shifted - localNow);
}

// Unix time plus the zone's present offset, 7200 more at UTC+2. The sum is good for the time of
// day only and must not be stored or compared as Unix time.
double NotificationManager::LocalNow() {
    const double now = Time::UnixNow();
    const auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return now + static_cast<double>(local.tm_gmtoff);
}

// Gives the corrected delay, or nothing when the filter refuses.
std::optional<int> NotificationManager::Admit(std::string_view notificationId, int time) {
    const double localNow = LocalNow();
    const int corrected = CorrectedDelay(time, _timingConfig, localNow);
    // Built from true Unix time, not from localNow, because the filter expects the delivery in
    // Unix seconds. The correction comes first, so the filter judges the moment at which the
    // notification will really fire.
    const auto timeStamp = static_cast<int64_t>(std::floor(Time::UnixNow())) + corrected;
    if (NotificationFilter && !NotificationFilter->TrySetTimestamp(notificationId, timeStamp)) return std::nullopt;
    return corrected;
}

void NotificationManager::RequestNotificationsAuthorization(std::string_view callbackId) {
    _platformManager->RequestNotificationsAuthorization(callbackId);
}

// Writes the corrected delay back into the caller's object, which a refusal leaves unchanged. A
// missing id is put to the filter as an empty string and a missing time counts as 0.
void NotificationManager::Schedule(Notification& notification) {
    const auto corrected = Admit(notification.Id.value_or(""), notification.Time.value_or(0));
    if (!corrected) return;
    notification.Time = corrected;
    _platformManager->Schedule(notification);
}

void NotificationManager::ScheduleNotification(std::string_view notificationId, std::string_view notificationType,
                                               std::string_view title, std::string_view message, int time,
                                               int badgeNumber, std::optional<std::string> largeIconName) {
    if (const auto corrected = Admit(notificationId, time))
        _platformManager->ScheduleNotification(notificationId, notificationType, title, message, *corrected,
                                               badgeNumber, std::move(largeIconName));
}

void NotificationManager::ScheduleCustomNotification(
    std::string_view notificationId, std::string_view layout, int time,
    const std::vector<OrderedMap<std::string, std::string>>& resources) {
    if (const auto corrected = Admit(notificationId, time))
        _platformManager->ScheduleCustomNotification(notificationId, layout, *corrected, resources);
}

void NotificationManager::RemoveAllPendingNotifications() {
    // The filter must forget its timestamps too, or one that limits by them could refuse the same
    // notifications when they are planned again.
    if (NotificationFilter) NotificationFilter->RemoveAllTimestamps();
    _platformManager->RemoveAllPendingNotifications();
}

void NotificationManager::RemovePendingNotification(std::string_view notificationId) {
    if (NotificationFilter) NotificationFilter->RemoveTimestamp(notificationId);
    _platformManager->RemovePendingNotification(notificationId);
}

void NotificationManager::SetNotificationToken(std::string_view token, std::string_view fcmToken) {
    // Stored before the check for the service, so the token is kept even when it cannot be sent
    // now. The second token is only sent, not stored here.
    _token.SetValue(std::string(token));
    if (!_rpcService) return;
    _rpcService->AddRequest(RPCFactory::SaveNotificationToken(token, fcmToken));
    _rpcService->ExecuteRequests();
}

std::string NotificationManager::GetAppOpenNotificationId() { return _platformManager->GetAppOpenNotificationId(); }

std::string NotificationManager::GetAppOpenNotificationType() { return _platformManager->GetAppOpenNotificationType(); }

std::optional<NotificationOpen> NotificationManager::GetAppOpenNotification() {
    // Asks the platform on each call and replaces the cached copy, also with nothing.
    _openNotification = _platformManager->GetAppOpenNotification();
    return _openNotification;
}

// Clears both places: if the platform kept its copy, the next GetAppOpenNotification could bring
// the same opening back.
void NotificationManager::ConsumeOpenNotification() {
    _openNotification.reset();
    _platformManager->ConsumeOpenNotification();
}

// The RPC service is held as a plain pointer and has to outlive its use here, while the filter is
// shared. A later call replaces all three.
void NotificationManager::Initialize(IRPCService* rpcService, std::shared_ptr<INotificationFilter> notificationsFilter,
                                     NotificationTiming notifTimingConfig) {
    _rpcService = rpcService;
    NotificationFilter = std::move(notificationsFilter);
    _timingConfig = std::move(notifTimingConfig);
}

void NotificationManager::SetPushNotificationEnabled(bool enabled) {
    _platformManager->SetPushNotificationEnabled(enabled);
}

bool NotificationManager::GetNotificationStatus() { return _platformManager->GetNotificationStatus(); }

void NotificationManager::SetNotificationOpen(std::string_view notificationId, std::string_view notificationOpenType) {
    _platformManager->SetNotificationOpen(notificationId, notificationOpenType);
}

}  // namespace QFN
