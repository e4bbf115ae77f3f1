/*
 * Turns the game's notification requests into entries of the device's notification service, and
 * reads back which notification opened the app. A scheduled entry carries a small JSON map with
 * "id" and "ty", the keys that are also read from launch data, so both sides have to change
 * together. What was read stays in four optional fields, which SetNotificationOpen can fill too
 * and ConsumeOpenNotification empties. The player's on/off choice lives in the stored settings.
 */
#include "platform/notifications/NotificationManagerAndroid.h"

#include <cmath>

#include "core/device/PlatformUtil.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "platform/notifications/DeviceNotifications.h"

namespace QFN {

NotificationManagerAndroid::NotificationManagerAndroid() {
    // The desktop's notification service has one channel only, so there is none to register.
    _notificationEnabled = true;
}

void NotificationManagerAndroid::ScheduleNotification(std::string_view notificationId,
                                                      std::string_view notificationType, std::string_view title,
                                                      std::string_view message, int time, int /*badgeNumber*/,
                                                      std::optional<std::string> largeIconName) {
    const Data intent = Data::Map{{"id", notificationId}, {"ty", notificationType}};
    // The delay counts from the start of the current second: at a clock of 1000.9, a time of 60
    // gives 1000 + 60 = 1060. A missing icon name falls back to the generic icon, but an empty one
    // counts as given and goes through.
    System<DeviceNotifications>().Send({
        .id = DeviceNotifications::IdOf(notificationId),
        .title = std::string(title),
        .text = std::string(message),
        .smallIcon = SmallIcon,
        .largeIcon = largeIconName.value_or(GenericLargeIcon),
        .fireTime = static_cast<int64_t>(std::floor(Time::UnixNow())) + time,
        .intentData = intent.ToJson(),
        .channel = DefaultChannelId,
    });
}

void NotificationManagerAndroid::RemoveAllPendingNotifications() { System<DeviceNotifications>().CancelAll(); }

// Finds the entry through the same IdOf as scheduling does, so the id must be the very string it
// was scheduled with.
void NotificationManagerAndroid::RemovePendingNotification(std::string_view notificationId) {
    System<DeviceNotifications>().Cancel(DeviceNotifications::IdOf(notificationId));
}

// Absent texts become empty strings and an absent time becomes 0, which means the current second.
void NotificationManagerAndroid::Schedule(Notification& notification) {
    ScheduleNotification(notification.Id.value_or(""), notification.NotifType.value_or(""),
                         notification.Title.value_or(""), notification.Message.value_or(""),
                         notification.Time.value_or(0), 0, notification.LargeIcon);
}

// Launch data comes first. The field is the fallback, and that is how an id stored by
// SetNotificationOpen is reported when there is no launch data.
std::string NotificationManagerAndroid::GetAppOpenNotificationId() {
    if (const auto open = GetAppOpenNotification()) return open->Id;
    return _notificationOpenId.value_or("");
}

std::string NotificationManagerAndroid::GetAppOpenNotificationType() {
    if (const auto open = GetAppOpenNotification()) return open->NotifType;
    return _notificationOpenType.value_or("");
}

std::optional<NotificationOpen> NotificationManagerAndroid::GetAppOpenNotification() {
    // Launch intent data, once present, decides alone: if it is empty, the plug-in's last
    // notification isn't looked at.
    if (const auto& intent = System<DeviceNotifications>().LaunchIntentData()) {
        if (intent->empty()) return std::nullopt;
        ParseNotificationData(*intent);
    } else {
        const std::string data = System<PlatformPlugin>().lastNotificationData;
        if (data.empty()) return std::nullopt;
        ParseNotificationData(data);
        // Plug-in data counts only with a non-empty id. The same data in a launch intent, say
        // {"ty":"gift"}, would give an open notification with an empty Id.
        if (!_notificationOpenId || _notificationOpenId->empty()) return std::nullopt;
    }
    return NotificationOpen{.Id = _notificationOpenId.value_or(""),
                            .Action = _notificationAction.value_or(""),
                            .ActionParams = _notificationActionParams.value_or(""),
                            .NotifType = _notificationOpenType.value_or("")};
}

// Resets to none rather than to empty strings, since SetNotificationOpen writes only into fields
// that hold none.
void NotificationManagerAndroid::ConsumeOpenNotification() {
    _notificationOpenId.reset();
    _notificationOpenType.reset();
    _notificationAction.reset();
    _notificationActionParams.reset();
}

void NotificationManagerAndroid::SetPushNotificationEnabled(bool enabled) {
    auto& settings = System<Settings>();
    settings.SetInt(PermissionsSetting, enabled ? 1 : 0);
    settings.Save();
    _notificationEnabled = enabled;
}

bool NotificationManagerAndroid::GetNotificationStatus() {
    // Without a stored choice the default of 1 applies, so notifications count as enabled until
    // they are turned off.
    return System<Settings>().GetInt(PermissionsSetting, 1) == 1;
}

void NotificationManagerAndroid::SetNotificationOpen(std::string_view notificationId,
                                                     std::string_view notificationOpenType) {
    // Each field is tested by itself, so an id can stay while a missing type is filled in.
    if (!_notificationOpenId) _notificationOpenId = std::string(notificationId);
    if (!_notificationOpenType) _notificationOpenType = std::string(notificationOpenType);
}

void NotificationManagerAndroid::ParseNotificationData(std::string_view text) {
    const auto parsed = Data::FromJson(text);
    // Points into `parsed`, which must outlive it. Bad JSON or anything but a map leaves it null,
    // and then every key reads as none.
    const Data::Map* map = parsed && parsed->GetKind() == Data::Kind::Map ? &parsed->AsMap() : nullptr;
    const auto read = [&](const char* key) -> std::optional<std::string> {
        if (!map) return std::nullopt;
        const auto found = map->find(key);
        if (found == map->end() || found->second.GetKind() != Data::Kind::String) return std::nullopt;
        return found->second.AsString();
    };
    // All four fields are overwritten, so nothing of an earlier notification mixes with this one:
    // {"id":"a","ty":7} leaves the id "a" and no type, because 7 isn't a string.
    _notificationOpenId = read("id");
    _notificationOpenType = read("ty");
    _notificationAction = read("action");
    _notificationActionParams = read("actionparams");
}

}  // namespace QFN
