// What the app object does when the player leaves the game and comes back.
#include "account/login/AccountManager.h"
#include "account/player/PlayerManager.h"
#include "app/AppController.h"
#include "app/background/AsyncCommandGenerator.h"
#include "app/background/AsyncCommandManager.h"
#include "config/IConfigsLoader.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/FunnelTracker.h"
#include "core/audio/AudioProxy.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/events/IEventDispatcher.h"
#include "core/notifications/INotificationManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/IapManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Guard.h"
#include "liveops/reminders/LocalNotificationsScheduler.h"
#include "log/BDebug.h"
#include "net/RpcCommandManager.h"
#include "net/commands/CoreCommands.h"
#include "platform/analytics/AnalyticsPropertiesMonitor.h"
#include "platform/device/QFNHapticManager.h"
#include "platform/device/UserSettings.h"
#include "platform/notifications/INotificationFilter.h"
#include "platform/notifications/INotificationService.h"
#include "platform/notifications/NotificationManager.h"
#include "ui/deeplink/IDeepLinkManager.h"
#include "util/DateTime.h"

namespace QFN {

// The flag skips one full round trip. Losing the focus leaves it set, and regaining the focus
// clears it, and neither reaches the background code. The change after that is handled normally.
void AppController::OnApplicationFocus(bool hasFocus) {
    if (IgnoreActionsOnLosingApplicationFocus) {
        IgnoreActionsOnLosingApplicationFocus = !hasFocus;
        return;
    }
    CrashLoggerService::Log("OnApplicationFocus {}", hasFocus ? "True" : "False");
    hasFocus ? ReturnFromBackground() : GoToBackground();
}

// Handles only analytics, music and haptics. Whether the session goes on is decided by the focus,
// not by the pause.
void AppController::OnApplicationPause(bool paused) {
    CrashLoggerService::Log("OnApplicationPause {}", paused ? "True" : "False");
    Analytics::OnApplicationPause(paused);
    AudioProxy::MuteMusic(paused);
    paused ? QFNHapticManager::StopHapticEngine() : QFNHapticManager::TryStartHapticEngine();
}

// Also false while the account manager is not yet registered, so it can be asked at any time
// during the start-up.
bool AppController::IsLoggedIn() const {
    const auto account = _globalContext.TryResolve<AccountManager>();
    return account && account->IsLoggedIn();
}

// Sends the queue twice: first what the game had already queued, then what the steps in between
// have added. Only the steps for a logged-in player depend on the login; the rest run from the
// start-up on, each with its service tested.
void AppController::GoToBackground() {
    _isInBackground = true;
    SendQueuedCommands();
    // ReturnFromBackground reads this without a test. It may, because the background flag is
    // raised only in this method, together with this time.
    _pauseStartTime = Time::UnixNow();
    if (auto* lives = _managers.Find<LivesManager>()) lives->OnAppGoToBackground();

    if (IsLoggedIn()) {
        Guard("Planning the notifications", [this] { ScheduleNotifications(); });
        // Resolved without a test, as a logged-in player implies that these services exist.
        _globalContext.Resolve<PlayerManager>().SendAppToBackground();
        CrashLoggerService::Log("SendAppToBackground");
        UpdatePlayerAnalyticsProperties();
        _globalContext.Resolve<IAsyncCommandManager>().Pause();
    }

    // Outside the login test, so it is also sent for a player who has not logged in.
    if (_globalContext.TryResolve<RpcCommandManager>()) RpcCommands::Send<LeavingAppCommand>();

    SendQueuedCommands();
    if (const auto links = _globalContext.TryResolve<Deeplink::IDeepLinkManager>()) links->OnApplicationFocus(false);
    System<PlatformPlugin>().WentToBackground();

    // The funnel gets its step only if the player leaves in the middle of a purchase and that
    // funnel is running.
    if (const auto* store = _managers.Find<IapManager>();
        store && store->IsPurchaseInProgress() && FunnelTracker::IsRunning(Funnel::Purchases))
        FunnelTracker::UpdateFunnel(Funnel::Purchases, "Background");
}

void AppController::ReturnFromBackground() {
    // A focus gained without an earlier loss, as may happen at the start, stops here. It also
    // keeps the empty pause time from being read below.
    if (!std::exchange(_isInBackground, false)) return;
    const double now = Time::UnixNow(), pause = now - *_pauseStartTime;
    CrashLoggerService::Log("Unpause: diff:{:.3f} now:{} _pauseStartTime:{} MaxSleepTime:{} uid:{}", pause,
                            FormatDateTime(FromUnixTimeSecondsUtc(now)),
                            FormatDateTime(FromUnixTimeSecondsUtc(*_pauseStartTime)), MaxSleptTime,
                            MultiDevice::GetUserId());
    // The limit itself counts as too long: with 300 seconds, a pause of 299.9 resumes and one of
    // 300 starts a new session. A device clock set back while away gives a negative pause, which
    // resumes.
    pause < MaxSleptTime ? ResumeSession() : StartNewSession();
}

void AppController::ResumeSession() {
    if (!IsLoggedIn()) return;
    CrashLoggerService::Log("ResumeAppFromBackground");
    // Collects what has to wait until the player manager calls back. The message timer and the
    // analytics below do not wait for it.
    const std::function<void()> onResumed = Bind(this, [this] {
        _globalContext.Resolve<IAsyncCommandManager>().Resume();
        RemovePendingNotifications();
        _managers.Get<LivesManager>().ValidateLives();

        if (const auto links = _globalContext.TryResolve<Deeplink::IDeepLinkManager>()) links->OnApplicationFocus(true);

        CrashLoggerService::Log("ResumeAppFromBackground callback");
    });
    _globalContext.Resolve<PlayerManager>().ResumeAppFromBackground(onResumed);

    _globalContext.Resolve<IEventDispatcher>().TriggerEvent(GetAllMessagesTimerResetEvent());
    UpdatePlayerAnalyticsProperties();
}

// The first steps apply to everyone, so they stand before the two early returns. Only a logged-in
// player with no purchase under way goes on to load the configs and log in again.
void AppController::StartNewSession() {
    CrashLoggerService::Log("Restart due to large pause duration");
    RemovePendingNotifications();
    // No restart follows, so nothing else would let the inbox be polled again.
    if (const auto queue = _globalContext.TryResolve<IAsyncCommandManager>()) queue->Resume();
    // Nor give back the lives that came while away: the refill timer stopped with the pause.
    if (auto* lives = _managers.Find<LivesManager>()) lives->ValidateLives();
    if (!IsLoggedIn()) return;

    // A purchase that the store is still handling would be lost to a new login.
    if (const auto* store = _managers.Find<IapManager>(); store && store->IsPurchaseInProgress()) return;

    // The configs are requested ahead of the login, so the two commands go out in that order.
    _globalContext.Resolve<IConfigsLoader>().SendLoadConfigsCommand();
    _globalContext.Resolve<IAccountManager>().SendLoginCommand(false);
}

void AppController::ScheduleNotifications() {
    const auto settings = _globalContext.TryResolve<UserSettings>();
    // Being blocked or switched off does more than skip the planning: notifications planned
    // earlier are removed as well, so that none arrives after the player has turned them off.
    if (_blockSchedulingNotifications || !settings || !settings->NotificationsON()) return RemovePendingNotifications();
    if (auto* scheduler = _managers.Find<LocalNotificationsScheduler>()) scheduler->Schedule();
    if (const auto notifications = _globalContext.TryResolve<NotificationManager>();
        notifications && notifications->NotificationFilter)
        notifications->NotificationFilter->SaveTimestamps();
}

void AppController::RemovePendingNotifications() {
    if (auto* scheduler = _managers.Find<LocalNotificationsScheduler>()) scheduler->RemoveAllPendingNotifications();
}

// Does nothing outside a mobile build, or once the token has been refreshed.
void AppController::TryRefreshNotifToken() {
    if (!AppDefinesConverter::MobileNotEditor() || _tokenSent) return;
    try {
        if (const auto push = _globalContext.TryResolve<INotificationService>()) push->RefreshNotificationToken();
        // Reached only if the refresh did not throw. After an exception the flag stays false, and
        // the next request tries again.
        _tokenSent = true;
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Exception occured during Push Notification token refresh {}", error.what());
    }
}

// The monitor is null until the start-up's steps are done, and then nothing is sent. The player,
// wallet and notification manager are passed as pointers because each may be absent.
void AppController::UpdatePlayerAnalyticsProperties() {
    AnalyticsPropertiesMonitor* monitor = _analyticsMonitor.Get();
    if (!monitor) return;
    const auto& players = _globalContext.Resolve<IPlayerManager>();
    monitor->UpdatePlayerAnalyticsProperties(players.HasPlayer() ? &players.Player() : nullptr,
                                             _managers.Find<WalletManager>(),
                                             _globalContext.TryResolve<INotificationManager>().Get());
}

}  // namespace QFN
