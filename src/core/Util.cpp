/*
 * Derives dates and timestamps from Time::UnixNow and the device's offset from UTC, and builds
 * index lists.
 */
#include "core/Util.h"

#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "util/ListExtensions.h"

namespace QFN::Util {

DateTime UtcNow() { return UnixTimeStampToDateTime(Time::UnixNow()); }
int64_t UnixUTCTimestamp() { return static_cast<int64_t>(Time::UnixNow()); }
double UnixLocalTimestamp() { return Time::UnixNow() + GetTimeZoneOffset(); }

DateTime GetDateInLocalTimeFromUtcTimeStamp(double utcTimestamp) {
    // With an offset of 7200, timestamp 1000 becomes 8200, which shows as 02:16:40.
    // LocalDateTimeToUtcTimeStamp subtracts the same offset to get 1000 again.
    return UnixTimeStampToDateTime(utcTimestamp + GetTimeZoneOffset());
}
int64_t LocalDateTimeToUtcTimeStamp(DateTime localTime) { return ToUnixTimeSeconds(localTime) - GetTimeZoneOffset(); }

std::string GetTimeZone() { return System<Device>().timeZone; }
int GetTimeZoneOffset() { return System<Device>().utcOffsetSeconds; }

std::string BreakLines(std::string_view text) { return ReplaceAll(text, "\\n", "\n"); }

std::vector<int> CreateSequence(int size) {
    // A negative size would turn into a huge unsigned length, so it is raised to 0 and gives an
    // empty list.
    std::vector<int> sequence(std::max(size, 0));
    std::iota(sequence.begin(), sequence.end(), 0);
    return sequence;
}

std::vector<int> CreateShuffledSequence(int size, int seed) {
    std::vector<int> sequence = CreateSequence(size);
    Shuffle(sequence, seed);
    return sequence;
}

}  // namespace QFN::Util
