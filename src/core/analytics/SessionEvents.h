#pragma once

#include <string_view>

#include "core/analytics/BaseEvent.h"

// The analytics events of logging in, of coming back, and of choosing between the local and the server's saved game.
namespace QFN {

struct SessionReport {
    /// The name of the account's type.
    std::string LoginType;
    /// Of the notification that opened the app.
    std::optional<std::string> NotificationId, NotificationType;
    bool NotificationsEnabled = false;
    std::string FacebookId, FacebookDisplayName;
    std::string AppleId, AppleName;
    std::string GoogleId, GoogleName;
};

struct LoginEvent : BaseEvent {
    explicit LoginEvent(const SessionReport& session);
};

struct ResumeEvent : BaseEvent {
    explicit ResumeEvent(const SessionReport& session);
};

struct SaveGameChoiceReport {
    struct Progress {
        int Stars = 0, MaxCity = 0, MaxLevel = 0;
    };

    bool ForceSyncUp = false;
    Progress Remote, Local;
    bool ApplyImmediately = false;
    std::string LocalUid, ServerUid;
};

struct SaveGameSelectedEvent : BaseEvent {
    SaveGameSelectedEvent(const SaveGameChoiceReport& choice, bool useRemote);
};

/// Leaves out the progress.
struct SaveGameAppliedEvent : BaseEvent {
    SaveGameAppliedEvent(const SaveGameChoiceReport& choice, bool remotePlayerNotNull);
};

struct SaveGameMissingEvent : BaseEvent {
    SaveGameMissingEvent(const SaveGameChoiceReport& choice, bool remoteProgressSelected, bool gotLocal,
                         bool gotRemote);
};

}  // namespace QFN
