#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QFN {

/// The device's notification service on this desktop: the planned notifications are kept in a schedule file in the
/// data folder, read again at the next start. A runtime system. Main thread only.
class DeviceNotifications {
public:
    static constexpr auto FileName = "notifications.json";
    /// What the schedule holds at most, as a phone keeps only so many alarms of an app, and the largest file read: the
    /// game plans its notifications again whenever it leaves, so what is dropped is planned anew.
    static constexpr size_t MostEntries = 500;
    static constexpr uintmax_t LargestFile = 1 << 20;

    struct Entry {
        int32_t id = 0;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        /// Unix seconds.
        int64_t fireTime = 0;
        /// The JSON that comes back when the player opens the app from it.
        std::string intentData;
        std::string channel;

        bool operator==(const Entry&) const = default;
    };

    DeviceNotifications();

    /// One id replaces the earlier notification of that id.
    void Send(Entry entry);
    void Cancel(int32_t id);
    void CancelAll();
    [[nodiscard]] const std::vector<Entry>& Scheduled() const { return _entries; }

    /// The data of the notification that opened the app, if one did.
    [[nodiscard]] const std::optional<std::string>& LaunchIntentData() const { return _launchIntent; }
    void SetLaunchIntentData(std::optional<std::string> data) { _launchIntent = std::move(data); }

    /// The same value for the same text in every run, since a later run cancels what an earlier one planned.
    [[nodiscard]] static int32_t IdOf(std::string_view text);

private:
    void Store() const;

    std::vector<Entry> _entries;
    std::optional<std::string> _launchIntent;
};

}  // namespace QFN
