#include "account/login/AccountAnalyticsReporter.h"

#include "account/login/IAccountManager.h"
#include "app/AppController.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "platform/analytics/Analytics.h"
#include "platform/notifications/INotificationManager.h"

namespace QFN::AccountAnalyticsReporter {
namespace {

bool DeviceLetsNotify() {
    AppController* app = AppController::Instance();
    if (!app) return true;
    const auto notifications = app->GlobalContext().TryResolve<INotificationManager>();
    return !notifications || notifications->GetNotificationStatus();
}

SessionReport Describe(IAccountManager& account, const std::string& notificationId,
                       const std::string& notificationType) {
    const Profile& profile = account.Profile();
    return {.LoginType = ToString(AccountTypeExtensions::ToLoginType(account.GetCurrentAccountType())),
            .NotificationId = notificationId,
            .NotificationType = notificationType,
            .NotificationsEnabled = System<Settings>().GetInt("NotificationsOn", 1) == 1 && DeviceLetsNotify(),
            .FacebookId = profile.FacebookId(),
            .FacebookDisplayName = profile.FacebookName(),
            .AppleId = profile.AppleId(),
            .AppleName = profile.AppleGivenName(),
            .GoogleId = profile.GoogleId(),
            .GoogleName = profile.GoogleDisplayName()};
}

}  // namespace

void ReportSaveGameSelected(const SaveGameChoiceReport& choice, bool useRemote) {
    Analytics::LogEvent(SaveGameSelectedEvent(choice, useRemote));
}

void ReportSaveGameApplied(const SaveGameChoiceReport& choice) {
    Analytics::LogEvent(SaveGameAppliedEvent(choice, true));
}

void ReportSaveGameMissing(const SaveGameChoiceReport& choice, bool remoteProgressSelected) {
    Analytics::LogEvent(SaveGameMissingEvent(choice, remoteProgressSelected, false, false));
}

void ReportToAnalytics(IAccountManager& account, const std::string& notificationId,
                       const std::string& notificationType) {
    Analytics::LogEvent(LoginEvent(Describe(account, notificationId, notificationType)));
}

void ReportResume(IAccountManager& account, const std::string& notificationId, const std::string& notificationType) {
    Analytics::LogEvent(ResumeEvent(Describe(account, notificationId, notificationType)));
}

}  // namespace QFN::AccountAnalyticsReporter
