#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/context/IContext.h"
#include "rpc/CoreMessages.h"

namespace QFN {

class DailyEventManager;
class DailyTriviaManager;
class IPalReminders;
class IConfig;
class IGameEventManager;
class ILocalizationManager;
class INotificationManager;
class IRaceEventManager;
class LivesManager;
class IConstructionReminders;
class RpcCommandManager;
class TimeManager;
class TipJarManager;

/// Plans the reminders of one stay in the background: a few on the device through the notification manager, the
/// rest sent to the server in one batch, which delivers them as push notifications. A service of the app context.
class LocalNotificationsScheduler : public Object {
public:
    /// The picture of a trivia reminder whose trivia names none, on the asset host.
    static constexpr std::string_view DailiTriviaDefaultNotificationImageUrl = "notifications/Captain_519x519.png";

    void Init(IContext& context);
    void ProvideNotificationManager(INotificationManager* notificationManager) {
        _notificationManager = notificationManager;
    }
    void RemoveAllPendingNotifications();
    /// One planning pass. The batch leaves at once, also when it is empty.
    void Schedule();

    [[nodiscard]] const std::vector<RPC::Core::NotificationData>& SentLast() const { return _notificationsDTO; }

private:
    void ScheduleDaily();
    void ScheduleWondersAndLives();
    void ScheduleFurryPalsNotifications();
    void ScheduleGameEvents();
    void ScheduleDailyEvent();
    void ScheduleTipJar();
    void ScheduleDailyTrivia();
    /// On the iOS build the id with "_IOS" when the texts hold it.
    [[nodiscard]] std::string PlatformTextId(const std::string& id) const;
    void ScheduleById(const std::string& id, const std::string& notificationType, int64_t time, bool localScheduling);
    void ScheduleById(const std::string& id, const std::string& notificationType, int64_t time,
                      const std::string& title, const std::string& subtitle, const std::string& message,
                      std::optional<std::string> largeIcon, std::optional<std::string> action,
                      std::optional<std::string> actionParams, bool localScheduling);
    void Send();

    IConfig* _config = nullptr;
    ILocalizationManager* _localizationManager = nullptr;
    DailyEventManager* _dailyEventManager = nullptr;
    IConstructionReminders* _constructions = nullptr;
    IGameEventManager* _gameEventManager = nullptr;
    IRaceEventManager* _raceGameEventManager = nullptr;
    DailyTriviaManager* _dailyTriviaManager = nullptr;
    LivesManager* _livesManager = nullptr;
    IPalReminders* _pals = nullptr;
    TimeManager* _timeManager = nullptr;
    TipJarManager* _tipJarManager = nullptr;
    RpcCommandManager* _rpcCommandManager = nullptr;
    INotificationManager* _notificationManager = nullptr;
    std::vector<RPC::Core::NotificationData> _notificationsDTO;
};

}  // namespace QFN
