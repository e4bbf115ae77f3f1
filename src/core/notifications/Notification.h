#pragma once

#include <optional>
#include <string>

#include "base/Data.h"

namespace QFN {

/// One planned notification. Every field may be left out.
struct Notification {
    std::optional<std::string> Id;
    std::optional<std::string> NotifType;
    std::optional<std::string> Title;
    std::optional<std::string> Message;
    std::optional<std::string> Subtitle;
    /// Seconds from now.
    std::optional<int> Time;
    std::optional<std::string> LoadingAction;
    std::optional<Data::Map> Custom;
    std::optional<int> Priority;
    std::optional<std::string> Image;
    std::optional<std::string> SoundName;
    std::optional<std::string> Category;
    std::optional<std::string> LoadingActionParams;
    std::optional<std::string> LargeIcon;
    std::optional<int> BadgeNumber;
};

/// Fills one Notification, a field per call.
class NotificationBuilder {
public:
    NotificationBuilder& WitId(std::string id) { return Set(_notification.Id, std::move(id)); }
    NotificationBuilder& WitType(std::string type) { return Set(_notification.NotifType, std::move(type)); }
    NotificationBuilder& Title(std::string title) { return Set(_notification.Title, std::move(title)); }
    NotificationBuilder& Message(std::string message) { return Set(_notification.Message, std::move(message)); }
    NotificationBuilder& Subtitle(std::string subtitle) { return Set(_notification.Subtitle, std::move(subtitle)); }
    NotificationBuilder& ScheduleIn(int seconds) { return Set(_notification.Time, seconds); }
    NotificationBuilder& WithLargeIcon(std::string icon) { return Set(_notification.LargeIcon, std::move(icon)); }
    NotificationBuilder& Priority(int priority) { return Set(_notification.Priority, priority); }
    NotificationBuilder& WithCategory(std::string category) { return Set(_notification.Category, std::move(category)); }
    NotificationBuilder& WithImage(std::string image) { return Set(_notification.Image, std::move(image)); }
    NotificationBuilder& WithBadgeNumber(int badge) { return Set(_notification.BadgeNumber, badge); }
    NotificationBuilder& WithSound(std::string sound) { return Set(_notification.SoundName, std::move(sound)); }
    NotificationBuilder& WithLoadingAction(std::string action, std::string actionParams) {
        _notification.LoadingAction = std::move(action);
        return Set(_notification.LoadingActionParams, std::move(actionParams));
    }
    NotificationBuilder& WithCustomParameters(Data::Map custom) { return Set(_notification.Custom, std::move(custom)); }

    /// The builder's own record, not a copy.
    [[nodiscard]] Notification& Build() { return _notification; }

private:
    template <class T, class V>
    NotificationBuilder& Set(std::optional<T>& field, V&& value) {
        field = std::forward<V>(value);
        return *this;
    }

    Notification _notification;
};

/// The notification that opened the app.
struct NotificationOpen {
    std::string Id;
    std::string Action;
    std::string ActionParams;
    std::string NotifType;
};

}  // namespace QFN
