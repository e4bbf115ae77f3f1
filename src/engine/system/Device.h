#pragma once

#include <cstdint>
#include <string>

namespace QFN {

/// Facts about the machine: a system of the runtime. A test may overwrite them.
struct Device {
    Device();

    /// The memory that this process holds now.
    [[nodiscard]] static int64_t ResidentBytes();

    std::string model;
    std::string name;
    std::string operatingSystem;
    std::string processorType;
    int processorCount;
    int memoryMegabytes;
    float dotsPerInch = 160;

    /// From the user's locale: "en" and "GB". Either may be empty.
    std::string language;
    std::string country;
    std::string timeZone;
    int utcOffsetSeconds;

    /// Loopback is always there, so only a test turns this off.
    bool isNetworkReachable = true;
};

}  // namespace QFN
