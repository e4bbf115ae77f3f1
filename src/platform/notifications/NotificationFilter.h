#pragma once

#include "config_tables/SystemTables.h"
#include "platform/notifications/INotificationFilter.h"

namespace QFN {

/// Admits every notification, and keeps nothing between runs.
class NotificationFilter : public INotificationFilter {
public:
    explicit NotificationFilter(const FBConfig::LocalPushNotificationsTimingConfigT& /*timing*/) {}

    void LoadTimestamps() override {}
    void SaveTimestamps() override {}
    void RemoveTimestamp(std::string_view /*notifUid*/) override {}
    void RemoveAllTimestamps() override {}
    bool TrySetTimestamp(std::string_view /*notifUid*/, int64_t /*timeStamp*/) override { return true; }
};

}  // namespace QFN
