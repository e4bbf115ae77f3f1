/*
 * Plans a player's reminders from the state of lives, constructions, pals, events, races, trivia
 * and the tip jar, and either sets them on the device or gathers them for the server. A pass
 * empties the batch, lets one planner after another turn game state into an id and a delay in
 * seconds, and finally sends what was gathered. The planners meet in two ScheduleById overloads,
 * whose last argument picks the device or the batch. Init has to run before the first pass,
 * because the planners use the linked services without checking them; the notification manager is
 * supplied separately and may be absent.
 */
#include "liveops/reminders/LocalNotificationsScheduler.h"

#include <climits>
#include <cmath>

#include "assets/remote/RemoteAddresses.h"
#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "config_records/EventRecords.h"
#include "config_tables/SystemTables.h"
#include "core/AppDefinesConverter.h"
#include "core/localization/ILocalizationManager.h"
#include "core/notifications/INotificationManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/offers/TipJar.h"
#include "engine/runtime/Runtime.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/races/IRaceEventManager.h"
#include "liveops/races/RaceEvent.h"
#include "liveops/reminders/IReminderPlans.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "log/BDebug.h"
#include "net/RpcCommandManager.h"
#include "net/RpcCommands.h"
#include "net/TimeManager.h"
#include "net/commands/CoreCommands.h"

namespace QFN {
namespace {

// Days counted from the pass. The number also becomes part of the reminder's id, as in DAILY_D14,
// so changing an offset changes the id that is sent.
constexpr int DailyOffsets[] = {1, 2, 3, 4, 5, 6, 7, 14, 15, 21, 30, 45, 60, 75, 90};
// Both prefixes are used to withdraw reminders as well as to plan them, always with the uid in
// upper case. The two uses must build the same id, or an old reminder would stay pending.
constexpr std::string_view StartPrefix = "GAME_EVENT_START_NOTIFICATION_";
constexpr std::string_view EndPrefix = "GAME_EVENT_END_NOTIFICATION_";
constexpr int64_t TriviaDay = 86400;
constexpr int64_t TriviaDayInDebug = 600;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Only plain pointers are kept, so the linked services must outlive this object's use of them.
void LocalNotificationsScheduler::Init(IContext& context) {
    _config = context.Link<IConfig>().Get();
    _localizationManager = context.Link<ILocalizationManager>().Get();
    _dailyEventManager = context.Link<DailyEventManager>().Get();
    _constructions = context.Link<IConstructionReminders>().Get();
    _gameEventManager = context.Link<IGameEventManager>().Get();
    _raceGameEventManager = context.Link<IRaceEventManager>().Get();
    _dailyTriviaManager = context.Link<DailyTriviaManager>().Get();
    _livesManager = context.Link<LivesManager>().Get();
    _pals = context.Link<IPalReminders>().Get();
    _timeManager = context.Link<TimeManager>().Get();
    _tipJarManager = context.Link<TipJarManager>().Get();
    _rpcCommandManager = context.Link<RpcCommandManager>().Get();
}

// This reaches the device's reminders only; the batch, sent or not, is left as it is.
void LocalNotificationsScheduler::RemoveAllPendingNotifications() {
    if (_notificationManager) _notificationManager->RemoveAllPendingNotifications();
}

void LocalNotificationsScheduler::Schedule() {
    // Cleared at the start of a pass and not after sending, so entries don't pile up from pass to
    // pass while SentLast can still show the latest batch.
    _notificationsDTO.clear();
    ScheduleDaily();
    ScheduleWondersAndLives();
    ScheduleFurryPalsNotifications();
    ScheduleGameEvents();
    ScheduleDailyEvent();
    ScheduleTipJar();
    ScheduleDailyTrivia();
    Send();
}

void LocalNotificationsScheduler::ScheduleDaily() {
    int secondsInDay = 0;
    if (const auto timing = _config->Get<FBConfig::LocalPushNotificationsTimingConfig>().Find("default"))
        secondsInDay = timing.SecondsInNotifDay();
    // A missing "default" row leaves the value at 0 and so takes the same fallback as a configured
    // zero or negative length.
    if (secondsInDay <= 0) {
        BDebug::LogError(LogCat::Notification, "Seconds in notif day is 0, 86400 is set instead");
        secondsInDay = 86400;
    }
    for (const int day : DailyOffsets) {
        // Widened before multiplying, so a large configured day length can't overflow int. With
        // the fallback length, offset 14 gives 14 * 86400 = 1209600 seconds.
        const int64_t delay = static_cast<int64_t>(day) * secondsInDay;
        if (delay >= 1) ScheduleById("DAILY_D" + std::to_string(day), "daily", delay, false);
    }
}

// Both reminders are set on the device, with their texts taken from the config record of the same
// id. An absent or elapsed construction time plans nothing, and neither does a refill one second
// away or less.
void LocalNotificationsScheduler::ScheduleWondersAndLives() {
    if (const auto remaining = _constructions->SecondsToFirstConstructionEnd(); remaining && *remaining > 0)
        ScheduleById("BUILDING_CONSTRUCTION_COMPLETED", "revealing", *remaining, true);
    if (const int64_t toFull = _livesManager->RemainingTimeToFullReFill(); toFull > 1)
        ScheduleById("LIFES_REFILLED", "lives", toFull, true);
}

void LocalNotificationsScheduler::ScheduleFurryPalsNotifications() {
    const bool ios = AppDefinesConverter::IosBuild;
    for (const auto& plan : _pals->GetNotificationPlans()) {
        const std::string id = "FURRY_PAL_NOTIF_" + Upper(plan.palUid);
        // A negative time means the pal has arrived, so its reminder is withdrawn and not planned
        // again. Zero still counts as ahead and goes on to the batch.
        if (plan.seconds < 0) {
            if (_notificationManager) _notificationManager->RemovePendingNotification(id);
            continue;
        }
        // The iOS text ids are chosen by the build alone, without the fallback that PlatformTextId
        // offers, so both iOS texts must exist alongside the general ones.
        ScheduleById(
            id, "furrypal", plan.seconds,
            _localizationManager->getLocalizedText(ios ? "FURRY_PAL_NOTIF_TITLE_IOS" : "FURRY_PAL_NOTIF_TITLE"), "",
            _localizationManager->getLocalizedTextWithArgs(
                ios ? "FURRY_PAL_NOTIF_MESSAGE_IOS" : "FURRY_PAL_NOTIF_MESSAGE", plan.palName),
            "large_icon_cat", std::nullopt, std::nullopt, false);
    }
}

void LocalNotificationsScheduler::ScheduleGameEvents() {
    // The code below calls the manager without further checks, so this guard must come first.
    // Without a manager, event reminders don't enter the batch either.
    if (!_notificationManager) return;
    // Withdraws both reminders of every configured event up front, so one that has since dropped
    // out of the future events doesn't keep a stale reminder on the device.
    for (const auto& [uid, _] : _config->Get<PBConfig::GameEventConfig>()) {
        _notificationManager->RemovePendingNotification(std::string(StartPrefix) + Upper(uid));
        _notificationManager->RemovePendingNotification(std::string(EndPrefix) + Upper(uid));
    }
    // Read once, so that all delays of this pass are measured from the same moment.
    const DateTime now = _timeManager->GetCurrentDateTime();
    const auto secondsUntil = [now](DateTime time) { return static_cast<int64_t>(TotalSeconds(time - now)); };

    // An event may be known both as a game event and as a race; it is announced once.
    std::vector<std::pair<std::string, DateTime>> announced;
    const auto announceStart = [&](const INotifiableEvents& event, DateTime start) {
        const std::string id = std::string(StartPrefix) + Upper(event.Uid());
        // Id and start time are compared together: the same uid with the same start is dropped the
        // second time, while a different start counts as another announcement.
        if (std::ranges::find(announced, std::pair(id, start)) != announced.end()) return;
        announced.emplace_back(id, start);
        const int64_t delay = secondsUntil(start);
        if (delay <= 0) {
            _notificationManager->RemovePendingNotification(id);
            return;
        }
        ScheduleById(id, "event", delay, event.GetStartNotificationTitle(), "", event.GetStartNotificationMessage(),
                     std::nullopt, std::nullopt, std::nullopt, false);
    };
    // Game events go before races, so when both managers know an event with the same start, the
    // title and message come from the game event.
    for (const auto& [event, start] :
         _gameEventManager->GetFutureNotifiableEvents([](GameEventBase& e) { return e.GetNextStartTime(); }))
        announceStart(*event, start);
    for (const auto& [race, start] :
         _raceGameEventManager->GetFutureNotifiableEvents([](RaceEvent& r) { return r.GetNextStartTime(); }))
        announceStart(*race, start);

    const int64_t lead = _gameEventManager->TimeBeforeEventEndNotification();
    // Only the game event manager is asked for ends, so a race known solely to the race manager
    // gets a start reminder but no end reminder.
    for (const auto& [event, end] :
         _gameEventManager->GetFutureNotifiableEvents([](GameEventBase& e) { return e.GetNextEndTime(); })) {
        const std::string id = std::string(EndPrefix) + Upper(event->Uid());
        const int64_t untilEnd = secondsUntil(end);
        // The reminder is due `lead` seconds before the end. With a lead of 3600, an event ending
        // in 10000 seconds is announced in 6400; one ending in 3600 or less has no time left
        // before the reminder, and any pending one is withdrawn.
        if (untilEnd <= lead) {
            _notificationManager->RemovePendingNotification(id);
            continue;
        }
        // The cast gives null for events that aren't competitions, and the null check before
        // SpecialType() lets those fall through to the general texts.
        const auto* competition = dynamic_cast<const CompetitionGameEvent*>(event);
        const bool weekly = competition && competition->SpecialType() == SpecialCompetitionEventType::WeeklyLeaderboard;
        const std::string title = _localizationManager->getLocalizedText(
            PlatformTextId(weekly ? "WEEKLY_LEADERBOARD_END_NOTIFICATION_TITLE" : "GAME_EVENT_END_NOTIFICATION_TITLE"));
        // Only the general message takes the event's short name as an argument; the weekly
        // leaderboard's text is used as it stands.
        const std::string message =
            weekly
                ? _localizationManager->getLocalizedText(PlatformTextId("WEEKLY_LEADERBOARD_END_NOTIFICATION_MESSAGE"))
                : _localizationManager->getLocalizedTextWithArgs(PlatformTextId("GAME_EVENT_END_NOTIFICATION_MESSAGE"),
                                                                 event->ShortNameText());
        ScheduleById(id, "event", untilEnd - lead, title, "", message, std::nullopt, std::nullopt, std::nullopt, false);
    }
}

void LocalNotificationsScheduler::ScheduleDailyEvent() {
    const auto& tour = _dailyEventManager->DailyEvent();
    if (!_dailyEventManager->IsReachedRequiredLevel() || !tour) return;
    const auto seconds = static_cast<int64_t>(TotalSeconds(tour->RemainingTimeUntilNextEvent()));
    // The cast above drops fractions, so 1.9 seconds becomes 1 and plans nothing.
    if (seconds <= 1) return;

    constexpr std::string_view id = "DAILY_EVENT_NEXT_START";
    const auto records = _config->Get<PBConfig::LocalNotificationsConfig>();
    // The record is looked up here because the shorter ScheduleById would put only the id and time
    // in the batch, with no place for the next tour's name.
    const auto record = records.IsMissing() ? nullptr : records.Find(id);
    if (!record) {
        BDebug::LogError(LogCat::Notification, "ScheduleByID :{}  local notification config is empty", id);
        return;
    }
    std::string message = _localizationManager->getLocalizedText(record->Message);
    if (message.find("{0}") != std::string::npos) {
        // Stands in when the next event has no name id, or has one without a text; only the latter
        // is logged. The name is looked up only if the message has a place for it.
        std::string name = "[Daily Event]";
        const std::string nameId = _dailyEventManager->GetNextEventLocKey();
        if (!nameId.empty() && _localizationManager->containsLocalizableText(nameId))
            name = _localizationManager->getLocalizedText(nameId);
        else if (!nameId.empty())
            BDebug::LogError(LogCat::Notification, "No text for the next daily tour's name {}", nameId);
        message = _localizationManager->getLocalizedTextWithArgs(record->Message, name);
    }
    ScheduleById(std::string(id), "event", seconds, _localizationManager->getLocalizedText(record->Title), "", message,
                 std::nullopt, std::string(record->Action), std::string(record->ActionParams), false);
}

void LocalNotificationsScheduler::ScheduleDailyTrivia() {
    if (!_dailyTriviaManager->IsLocallyScheduled()) return;
    if (!_dailyTriviaManager->IsInitialized()) {
        BDebug::LogWarning(LogCat::Notification, "Can't schedule daily trivia notifications as it is not initialized");
        return;
    }
    const int day = _dailyTriviaManager->GetTotalDaysSinceTriviaStart();
    const auto remaining = _dailyTriviaManager->GetRemainingTrivias(day);
    const int64_t dayLength = _dailyTriviaManager->IsDebugEnabled ? TriviaDayInDebug : TriviaDay;
    const double now = _timeManager->CurrentTimeStamp();
    const std::string title = _localizationManager->getLocalizedText("DAILY_TRIVIA_NOTIFICATION_TITLE");
    // Starts at 1, so the first remaining trivia gets no reminder, and a list of one or none plans
    // nothing.
    for (size_t i = 1; i < remaining.size(); ++i) {
        const auto& trivia = *remaining[i];
        // Counts days from the start of the cycle and also makes the id unique. On day 3, index 1
        // gives number 5: the reminder is due 5 * 86400 seconds after the cycle start, or 5 * 600
        // in debug, less the time already passed.
        const int64_t number = day + static_cast<int64_t>(i) + 1;
        // Rounded to the nearest second, since the cast alone would cut 1799.6 down to 1799.
        const auto delay = static_cast<int64_t>(
            std::nearbyint(_dailyTriviaManager->CycleStartDate() + static_cast<double>(dayLength * number) - now));
        // The picture travels as the large icon argument, which becomes the batch entry's custom
        // icon.
        const std::string image = trivia.NotificationImageURL.empty()
                                      ? RemoteAddresses::GetFileUrl(DailiTriviaDefaultNotificationImageUrl)
                                      : std::string(trivia.NotificationImageURL);
        ScheduleById("DAILY_TRIVIA_" + std::to_string(number), "trivia", delay, title, "",
                     _localizationManager->getLocalizedText(trivia.NotificationDescription), image, std::nullopt,
                     std::nullopt, false);
    }
}

// Falls back to the plain id when no iOS text exists, so iOS variants can be added one text at a
// time.
std::string LocalNotificationsScheduler::PlatformTextId(const std::string& id) const {
    if (AppDefinesConverter::IosBuild && _localizationManager->containsLocalizableText(id + "_IOS")) return id + "_IOS";
    return id;
}

void LocalNotificationsScheduler::ScheduleTipJar() {
    const double remaining =
        _tipJarManager->GetCurrentJarState() == TipJarState::InProgress ? _tipJarManager->GetRemainingTime() : 0;
    const auto seconds = static_cast<int64_t>(std::nearbyint(remaining));
    // A jar that isn't in progress counts as 0 seconds and ends here. The rounding comes first, so
    // 1.6 seconds becomes 2 and is still planned, while 1.4 becomes 1 and is not.
    if (seconds < 2) return;
    const std::string jar =
        _localizationManager->getLocalizedText("JAR_NOTIFICATION_TEXT_" + Upper(_tipJarManager->GetCurrentJarType()));
    // Set on the device with its texts passed in directly, so this reminder needs no config
    // record.
    ScheduleById("TIP_JAR_COMPLETED", "tipJar", seconds,
                 _localizationManager->getLocalizedText("JAR_NOTIFICATION_GENERIC_TITLE"), "",
                 _localizationManager->getLocalizedTextWithArgs("JAR_NOTIFICATION_GENERIC_MESSAGE", jar), std::nullopt,
                 std::nullopt, std::nullopt, true);
}

void LocalNotificationsScheduler::ScheduleById(const std::string& id, const std::string& notificationType, int64_t time,
                                               bool localScheduling) {
    // Withdrawn before the choice between device and batch, so a reminder now going to the server
    // doesn't also stay pending here. It also means that a missing record below leaves no reminder
    // under this id.
    if (_notificationManager) _notificationManager->RemovePendingNotification(id);
    if (!localScheduling) {
        // Only the id and time are sent; the flag marks the remaining parameters as coming from
        // config instead of this entry.
        _notificationsDTO.push_back({.Id = id, .Time = time, .ParamsConfigBased = true});
        return;
    }
    const auto records = _config->Get<PBConfig::LocalNotificationsConfig>();
    const auto record = records.IsMissing() ? nullptr : records.Find(id);
    if (!record) {
        BDebug::LogError(LogCat::Notification, "ScheduleByID :{}  local notification config is empty", id);
        return;
    }
    // PlatformTextId applies to title and message only; the subtitle is passed on from the record
    // without localization.
    ScheduleById(id, notificationType, time, _localizationManager->getLocalizedText(PlatformTextId(record->Title)),
                 record->Subtitle, _localizationManager->getLocalizedText(PlatformTextId(record->Message)),
                 std::nullopt, record->Action, record->ActionParams, true);
}

void LocalNotificationsScheduler::ScheduleById(const std::string& id, const std::string& notificationType, int64_t time,
                                               const std::string& title, const std::string& subtitle,
                                               const std::string& message, std::optional<std::string> largeIcon,
                                               std::optional<std::string> action,
                                               std::optional<std::string> actionParams, bool localScheduling) {
    if (_notificationManager) _notificationManager->RemovePendingNotification(id);
    if (!localScheduling) {
        // The opposite of the config-based entry: the finished texts travel with it. The
        // notification type isn't part of it, and the optional fields are filled only when the
        // caller gave a value.
        RPC::Core::NotificationData entry{.Id = id,
                                          .Time = time,
                                          .ParamsConfigBased = false,
                                          .CustomTitle = title,
                                          .CustomSubtitle = std::string(),
                                          .CustomMessage = message};
        if (largeIcon) entry.CustomIcon = *largeIcon;
        if (action) entry.CustomAction = *action;
        if (actionParams) entry.CustomActionParams = *actionParams;
        _notificationsDTO.push_back(std::move(entry));
        return;
    }
    // Checks the device path only; batch entries have already returned above with their time as
    // given.
    if (time <= 0 || !_notificationManager) return;
    NotificationBuilder builder;
    // The delay is capped before narrowing to int, so anything beyond INT_MAX seconds becomes
    // INT_MAX and can't wrap to a negative value.
    builder.WitId(id)
        .WitType(notificationType)
        .Title(title)
        .Subtitle(subtitle)
        .Message(message)
        .ScheduleIn(static_cast<int>(std::min<int64_t>(time, INT_MAX)))
        .WithBadgeNumber(1)
        .WithImage("");
    // Either half is enough to attach an action; the absent one is passed as an empty string.
    if (action || actionParams) builder.WithLoadingAction(action.value_or(""), actionParams.value_or(""));
    if (largeIcon) builder.WithLargeIcon(*largeIcon);
    _notificationManager->Schedule(builder.Build());
}

void LocalNotificationsScheduler::Send() {
    RpcCommands::Send<ScheduleNotificationsCommand>(_notificationsDTO);
    // Sends right away, so the batch doesn't wait for a later command. The result is dropped, so
    // nothing here reacts to the outcome.
    std::ignore = _rpcCommandManager->SendAll();
}

}  // namespace QFN
