// What logging in and resuming tell the analytics services.
#pragma once

#include "platform/analytics/SessionEvents.h"

namespace QFN {

class IAccountManager;

namespace AccountAnalyticsReporter {

void ReportSaveGameSelected(const SaveGameChoiceReport& choice, bool useRemote);
void ReportSaveGameApplied(const SaveGameChoiceReport& choice);
/// Neither the device nor the server had any progress.
void ReportSaveGameMissing(const SaveGameChoiceReport& choice, bool remoteProgressSelected);

/// The notification is the one that opened the app, if any did.
void ReportToAnalytics(IAccountManager& account, const std::string& notificationId,
                       const std::string& notificationType);
void ReportResume(IAccountManager& account, const std::string& notificationId, const std::string& notificationType);

}  // namespace AccountAnalyticsReporter
}  // namespace QFN
