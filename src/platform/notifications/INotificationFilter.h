#pragma once

#include <cstdint>
#include <string_view>

namespace QFN {

/// A gate asked before every scheduling.
class INotificationFilter {
public:
    virtual ~INotificationFilter() = default;

    virtual void LoadTimestamps() = 0;
    virtual void SaveTimestamps() = 0;
    virtual void RemoveTimestamp(std::string_view notifUid) = 0;
    virtual void RemoveAllTimestamps() = 0;
    /// `timeStamp` is the planned delivery in Unix seconds. False keeps the notification from being scheduled.
    virtual bool TrySetTimestamp(std::string_view notifUid, int64_t timeStamp) = 0;
};

}  // namespace QFN
