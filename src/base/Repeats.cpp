#include "base/Repeats.h"

#include <fmt/format.h>

namespace QFN::Log {

std::optional<std::string> Repeats::Filter(const std::string& kind, std::string_view line) {
    const auto now = std::chrono::steady_clock::now();
    const std::scoped_lock lock(_mutex);
    // Kinds that were quiet for the minute are forgotten, so that many kinds never pile up.
    if (_told.size() >= MostKinds)
        std::erase_if(_told, [&](const auto& entry) { return now - entry.second.when >= _quiet; });
    if (_told.size() >= MostKinds && !_told.contains(kind)) return std::string(line);
    const auto [told, isNew] = _told.try_emplace(kind, Told{now, 0});
    if (!isNew && now - told->second.when < _quiet) {
        ++told->second.since;
        return std::nullopt;
    }
    const int since = std::exchange(told->second.since, 0);
    told->second.when = now;
    return since == 0 ? std::string(line) : fmt::format("{} (and {} more like it since it was last told)", line, since);
}

}  // namespace QFN::Log
