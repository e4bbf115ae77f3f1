/*
 * Plans the game's reminders in one pass: Schedule empties the list for the server, lets each
 * planning step add its reminders, and sends the list at the end. A reminder takes one of two
 * ways, chosen by localScheduling: false appends it to _notificationsDTO, true builds it and gives
 * it to the notification manager on the device. Both ScheduleById overloads first remove the
 * pending notification of the same id, so planning again replaces instead of adding.
 */
#include "platform/notifications/LocalNotificationsScheduler.h"

#include <climits>
#include <cmath>

#include "config/IConfig.h"
#include "config/fb/SystemTables.h"
#include "config/pb/AppRecords.h"
#include "core/log/BDebug.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/offers/TipJar.h"
#include "net/RpcCommandManager.h"
#include "net/RpcCommands.h"
#include "net/commands/CoreCommands.h"
#include "platform/notifications/INotificationManager.h"
#include "ui/localization/ILocalizationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// Days from now, each multiplied by the configured length of a day in ScheduleDaily. The number
// also becomes part of the id, as in "DAILY_D14".
constexpr int DailyOffsets[] = {1, 2, 3, 4, 5, 6, 7, 14, 15, 21, 30, 45, 60, 75, 90};

std::string Upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned
    // char first. Works byte by byte, which is enough for the ASCII keys it builds.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// A service that does not resolve leaves its pointer null, and the planning steps test for that:
// without the lives manager, for example, only the lives reminder is left out.
void LocalNotificationsScheduler::Init(IContext& context) {
    _config = context.TryResolve<IConfig>().Get();
    _localizationManager = context.TryResolve<ILocalizationManager>().Get();
    _mapPlaceableManager = context.TryResolve<MapPlaceableManager>().Get();
    _livesManager = context.TryResolve<LivesManager>().Get();
    _tipJarManager = context.TryResolve<TipJarManager>().Get();
    _rpcCommandManager = context.TryResolve<RpcCommandManager>().Get();
    // TODO(LocalNotificationsScheduler): resolve the daily events, for the next daily tour's reminder
    // TODO(LocalNotificationsScheduler): resolve the game events, for their start and end reminders
    // TODO(LocalNotificationsScheduler): resolve the races, for their start reminders
    // TODO(LocalNotificationsScheduler): resolve the daily trivia, for the coming questions
    // TODO(LocalNotificationsScheduler): resolve the pals, for their reminders
}

void LocalNotificationsScheduler::RemoveAllPendingNotifications() {
    if (_notificationManager) _notificationManager->RemoveAllPendingNotifications();
}

void LocalNotificationsScheduler::Schedule() {
    // The list is a member, so without this a second pass would send the first pass's reminders
    // again.
    _notificationsDTO.clear();
    ScheduleDaily();
    ScheduleWondersAndLives();
    // TODO(LocalNotificationsScheduler): "FURRY_PAL_NOTIF_" + uid reminders from the pals' notification plans
    // TODO(LocalNotificationsScheduler): clear, then plan the start and end reminders of the events and races
    // TODO(LocalNotificationsScheduler): "DAILY_EVENT_NEXT_START" when the daily tour is unlocked
    ScheduleTipJar();
    // TODO(LocalNotificationsScheduler): "DAILY_TRIVIA_{0}" for each coming trivia computed on the device
    Send();
}

// Adds one server reminder for each offset. With a day of 86400 seconds, day 7 gives a delay of
// 604800. These carry only id and time, marked as based on the configuration, and no text.
void LocalNotificationsScheduler::ScheduleDaily() {
    int secondsInDay = 0;
    if (_config) {
        const auto timing = _config->TryGetDefaultFromDictionary<FBConfig::LocalPushNotificationsTimingConfig>();
        if (timing) secondsInDay = timing.SecondsInNotifDay();
    }
    // Covers a missing configuration as well as a zero or negative value, so the delays below are
    // positive.
    if (secondsInDay <= 0) {
        BDebug::LogError(LogCat::Notification, "Seconds in notif day is 0, 86400 is set instead");
        secondsInDay = 86400;
    }
    for (const int day : DailyOffsets) {
        // Widened before the multiplication, so that a large configured day times 90 does not
        // overflow an int.
        const int64_t delay = static_cast<int64_t>(day) * secondsInDay;
        if (delay >= 1) ScheduleById("DAILY_D" + std::to_string(day), "daily", delay, false);
    }
}

// Plans one reminder for the building that finishes first, not one for each: remaining times of
// 300, 120 and 900 seconds plan it in 120. Lives get their own reminder for the moment they are
// full.
void LocalNotificationsScheduler::ScheduleWondersAndLives() {
    if (_mapPlaceableManager) {
        const auto building = _mapPlaceableManager->GetPlaceablesInState(MapPlaceableState::UnderConstruction);
        // With no building at all, INT_MAX would remain as the minimum and be planned as a real
        // delay.
        if (!building.empty()) {
            int remaining = INT_MAX;
            for (const std::string& uid : building)
                remaining = std::min(remaining, _mapPlaceableManager->GetPlaceableRemainingConstructionTime(uid));
            if (remaining > 0) ScheduleById("BUILDING_CONSTRUCTION_COMPLETED", "revealing", remaining, true);
        }
    }
    if (_livesManager) {
        const int64_t toFull = _livesManager->RemainingTimeToFullReFill();
        if (toFull > 1) ScheduleById("LIFES_REFILLED", "lives", toFull, true);
    }
}

void LocalNotificationsScheduler::ScheduleTipJar() {
    if (!_tipJarManager || !_localizationManager) return;
    // A jar that is not in progress counts as 0 seconds and so leaves at the check below.
    const double remaining =
        _tipJarManager->GetCurrentJarState() == TipJarState::InProgress ? _tipJarManager->GetRemainingTime() : 0;
    // Rounds to the nearest second in the default rounding mode: 1.4 becomes 1 and is dropped, 1.6
    // becomes 2 and is planned.
    const auto seconds = static_cast<int64_t>(std::nearbyint(remaining));
    if (seconds < 2) return;
    // The jar's own name is looked up first, under a key that ends in its type in capitals, and is
    // then put into the generic message as its argument.
    const std::string jar =
        _localizationManager->getLocalizedText("JAR_NOTIFICATION_TEXT_" + Upper(_tipJarManager->GetCurrentJarType()));
    // Takes the overload with finished text, so no configuration record is needed for this id. It
    // has neither icon nor action.
    ScheduleById("TIP_JAR_COMPLETED", "tipJar", seconds,
                 _localizationManager->getLocalizedText("JAR_NOTIFICATION_GENERIC_TITLE"), "",
                 _localizationManager->getLocalizedTextWithArgs("JAR_NOTIFICATION_GENERIC_MESSAGE", jar), std::nullopt,
                 std::nullopt, std::nullopt, true);
}

void LocalNotificationsScheduler::ScheduleById(const std::string& id, const std::string& notificationType, int64_t time,
                                               bool localScheduling) {
    // Runs before the checks below, so an earlier reminder of this id goes away even when no new
    // one can be planned.
    if (_notificationManager) _notificationManager->RemovePendingNotification(id);
    if (!localScheduling) {
        _notificationsDTO.push_back({.Id = id, .Time = time, .ParamsConfigBased = true});
        return;
    }
    // Only the local way needs the record, because here the device must supply the text itself.
    // Title and message are localization keys; the subtitle is passed on as it stands.
    const auto records = _config ? _config->Get<PBConfig::LocalNotificationsConfig>()
                                 : ConfigDictionary<PBConfig::LocalNotificationsConfig>();
    const auto record = records.IsMissing() ? nullptr : records.Find(id);
    if (!record || !_localizationManager) {
        BDebug::LogError(LogCat::Notification, "ScheduleByID :{}  local notification config is empty", id);
        return;
    }
    ScheduleById(id, notificationType, time, _localizationManager->getLocalizedText(record->Title), record->Subtitle,
                 _localizationManager->getLocalizedText(record->Message), std::nullopt, record->Action,
                 record->ActionParams, true);
}

void LocalNotificationsScheduler::ScheduleById(const std::string& id, const std::string& notificationType, int64_t time,
                                               const std::string& title, const std::string& subtitle,
                                               const std::string& message, std::optional<std::string> largeIcon,
                                               std::optional<std::string> action,
                                               std::optional<std::string> actionParams, bool localScheduling) {
    if (_notificationManager) _notificationManager->RemovePendingNotification(id);
    if (!localScheduling) {
        RPC::Core::NotificationData entry{.Id = id,
                                          .Time = time,
                                          .ParamsConfigBased = false,
                                          .CustomTitle = title,
                                          .CustomSubtitle = std::string(),
                                          .CustomMessage = message};
        // Absent options leave the entry's fields at their defaults.
        if (largeIcon) entry.CustomIcon = *largeIcon;
        if (action) entry.CustomAction = *action;
        if (actionParams) entry.CustomActionParams = *actionParams;
        _notificationsDTO.push_back(std::move(entry));
        return;
    }
    // A delay that has already run out plans nothing, though the pending notification was removed
    // above.
    if (time <= 0 || !_notificationManager) return;
    NotificationBuilder builder;
    // The builder takes an int, so the delay is capped in 64 bits before the cast: 3000000000
    // becomes 2147483647 instead of wrapping round.
    builder.WitId(id)
        .WitType(notificationType)
        .Title(title)
        .Subtitle(subtitle)
        .Message(message)
        .ScheduleIn(static_cast<int>(std::min<int64_t>(time, INT_MAX)))
        .WithBadgeNumber(1)
        .WithImage("");
    // One of the two is enough; the other is then passed as an empty string.
    if (action || actionParams) builder.WithLoadingAction(action.value_or(""), actionParams.value_or(""));
    if (largeIcon) builder.WithLargeIcon(*largeIcon);
    _notificationManager->Schedule(builder.Build());
}

// Must be the last step of Schedule, when the list is complete. The command is handed over before
// SendAll, so that the flush can include it. An empty list is sent too, and the result of the
// flush is not looked at.
void LocalNotificationsScheduler::Send() {
    RpcCommands::Send<ScheduleNotificationsCommand>(_notificationsDTO);
    if (_rpcCommandManager) std::ignore = _rpcCommandManager->SendAll();
}

}  // namespace QFN
