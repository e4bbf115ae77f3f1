/*
 * Builds analytics events from the account, the profile and the choice of saved game, and logs
 * them at once, keeping nothing between calls. Login and resume both take their fields from
 * Describe, so a change there reaches both events.
 */
#include "account/login/AccountAnalyticsReporter.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/analytics/Analytics.h"
#include "core/notifications/INotificationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN::AccountAnalyticsReporter {
namespace {

/// The notification manager answers an empty text when no notification opened the game: the report says none.
std::optional<std::string> UnlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

SessionReport Describe(IAccountManager& account, INotificationManager* notifications, const std::string& notificationId,
                       const std::string& notificationType) {
    const Profile& profile = account.Profile();
    // Designated initialisers must stay in the order in which SessionReport declares its fields.
    // Notifications need the game's own setting, which counts as on when never stored, and the
    // device's consent; a stored 0 gives false without asking the manager.
    return {.LoginType = ToString(AccountTypeExtensions::ToLoginType(account.GetCurrentAccountType())),
            .NotificationId = UnlessEmpty(notificationId),
            .NotificationType = UnlessEmpty(notificationType),
            .NotificationsEnabled = System<Settings>().GetInt("NotificationsOn", 1) == 1 &&
                                    (!notifications || notifications->GetNotificationStatus()),
            .FacebookId = profile.FacebookId(),
            .FacebookDisplayName = profile.FacebookName(),
            .AppleId = profile.AppleId(),
            .AppleName = profile.AppleGivenName(),
            .GoogleId = profile.GoogleId(),
            .GoogleName = profile.GoogleDisplayName()};
}

}  // namespace

// AccountManager sends this before any game is replaced, also when the device's game stays.
void ReportSaveGameSelected(const SaveGameChoiceReport& choice, bool useRemote) {
    Analytics::LogEvent(SaveGameSelectedEvent(choice, useRemote));
}

// Follows the swap of the player, but the report was made at login: its progress is what was
// compared then, not the merged result.
void ReportSaveGameApplied(const SaveGameChoiceReport& choice) {
    Analytics::LogEvent(SaveGameAppliedEvent(choice, true));
}

// Sent in addition to the selected event, not instead of it.
void ReportSaveGameMissing(const SaveGameChoiceReport& choice, bool remoteProgressSelected) {
    Analytics::LogEvent(SaveGameMissingEvent(choice, remoteProgressSelected, false, false));
}

void ReportToAnalytics(IAccountManager& account, INotificationManager* notifications, const std::string& notificationId,
                       const std::string& notificationType) {
    Analytics::LogEvent(LoginEvent(Describe(account, notifications, notificationId, notificationType)));
}

void ReportResume(IAccountManager& account, INotificationManager* notifications, const std::string& notificationId,
                  const std::string& notificationType) {
    Analytics::LogEvent(ResumeEvent(Describe(account, notifications, notificationId, notificationType)));
}

}  // namespace QFN::AccountAnalyticsReporter
