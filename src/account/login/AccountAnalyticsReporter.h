// What logging in and resuming tell the analytics services.
#pragma once

#include "core/analytics/SessionEvents.h"

namespace QFN {

class IAccountManager;
class INotificationManager;

namespace AccountAnalyticsReporter {

void ReportSaveGameSelected(const SaveGameChoiceReport& choice, bool useRemote);
void ReportSaveGameApplied(const SaveGameChoiceReport& choice);
/// Neither the device nor the server had any progress.
void ReportSaveGameMissing(const SaveGameChoiceReport& choice, bool remoteProgressSelected);

/// The notification is the one that opened the app, if any did. Without the notification manager, notifications count
/// as allowed by the device.
void ReportToAnalytics(IAccountManager& account, INotificationManager* notifications, const std::string& notificationId,
                       const std::string& notificationType);
void ReportResume(IAccountManager& account, INotificationManager* notifications, const std::string& notificationId,
                  const std::string& notificationType);

}  // namespace AccountAnalyticsReporter
}  // namespace QFN
