#pragma once

#include <cstdint>
#include <string>

namespace QFN {

/// Facts about the machine: a system of the runtime. A test may overwrite them.
struct Device {
    Device();

    /// The memory that this process holds now.
    [[nodiscard]] static int64_t ResidentBytes();
    /// The part of it that is allocated and not yet freed.
    [[nodiscard]] static int64_t HeapBytes();

    std::string model;
    std::string name;
    std::string operatingSystem;
    std::string processorType;
    int processorCount;
    int processorMegahertz;
    int memoryMegabytes;
    float dotsPerInch = 160;
    /// The graphics API tells neither, so the memory counts as shared and the level is that of OpenGL ES 3.
    int graphicsMemoryMegabytes;
    int graphicsShaderLevel = 35;
    /// What the graphics driver says of itself, once a window has opened; empty before. It reports no ids.
    std::string graphicsDeviceName, graphicsDeviceVendor, graphicsDeviceVersion;
    /// The same in every run on this machine.
    std::string uniqueId;

    /// From the user's locale: "en" and "GB". Either may be empty.
    std::string language;
    std::string country;
    std::string timeZone;
    int utcOffsetSeconds;

    /// Loopback is always there, so only a test turns this off.
    bool isNetworkReachable = true;
};

}  // namespace QFN
