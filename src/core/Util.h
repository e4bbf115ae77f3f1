#pragma once

#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "util/Countries.h"
#include "util/DateTime.h"

/// The device's clock, and small helpers that many features share. Time-driven rules use the server's clock instead.
namespace QFN::Util {

inline constexpr int SECONDS_IN_AN_HOUR = 3600;
inline constexpr int SECONDS_IN_A_DAY = 86400;

[[nodiscard]] DateTime UtcNow();
[[nodiscard]] int64_t UnixUTCTimestamp();
/// The local wall-clock time read as if it were UTC.
[[nodiscard]] double UnixLocalTimestamp();
[[nodiscard]] inline DateTime UnixTimeStampToDateTime(double unixTimeStamp) {
    return FromUnixTimeSecondsUtc(unixTimeStamp);
}

/// A date-time whose calendar fields show the local wall-clock time of that instant, and the way back.
[[nodiscard]] DateTime GetDateInLocalTimeFromUtcTimeStamp(double utcTimestamp);
[[nodiscard]] int64_t LocalDateTimeToUtcTimeStamp(DateTime localTime);

[[nodiscard]] std::string GetTimeZone();
/// In seconds east of UTC.
[[nodiscard]] int GetTimeZoneOffset();

/// Configs write a line break as a backslash and an n.
[[nodiscard]] std::string BreakLines(std::string_view text);

/// 0, 1, … size - 1.
[[nodiscard]] std::vector<int> CreateSequence(int size);
/// Reseeds the shared generator.
[[nodiscard]] std::vector<int> CreateShuffledSequence(int size, int seed);

/// Destroys rows from the end, or adds active copies of the prototype (a template, or a component in the scene), until
/// the list has `count`.
template <class T>
void SetListItemInstancesExactCount(std::vector<Ref<T>>& instances, int count, const auto& prototype, Node* parent) {
    for (; std::ssize(instances) > std::max(count, 0); instances.pop_back())
        if (instances.back()) instances.back()->GetNode().Destroy();
    while (std::ssize(instances) < count) {
        Node* copy = nullptr;
        if constexpr (requires { prototype->GetNode(); })
            copy = &prototype->GetNode().Clone(parent);
        else
            copy = &prototype->Instantiate(parent);
        instances.emplace_back(&copy->Require<T>());
        copy->SetActive(true);
    }
}

}  // namespace QFN::Util
