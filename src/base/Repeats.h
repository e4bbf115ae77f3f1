#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace QFN::Log {

/// Lets a failure that repeats be told once a minute for each kind, where each time would bury every other line: the
/// next telling after the minute says how often it came meanwhile. Safe on any thread.
class Repeats {
public:
    explicit Repeats(std::chrono::steady_clock::duration quiet = std::chrono::minutes(1)) : _quiet(quiet) {}

    /// The line to write now, or nothing while a failure of its kind was told within the minute.
    [[nodiscard]] std::optional<std::string> Filter(const std::string& kind, std::string_view line);

private:
    static constexpr size_t MostKinds = 256;

    struct Told {
        std::chrono::steady_clock::time_point when;
        int since = 0;
    };

    const std::chrono::steady_clock::duration _quiet;
    std::mutex _mutex;
    std::map<std::string, Told> _told;
};

}  // namespace QFN::Log
