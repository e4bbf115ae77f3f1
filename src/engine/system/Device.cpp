/*
 * Collects facts about the machine once, on construction, from the system's calls, the environment
 * and the files under /proc and /sys. The two memory figures are measured anew at each call.
 */
#include "engine/system/Device.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "base/Strings.h"
#include "engine/system/Digest.h"

namespace QFN {
namespace {

/// "de_AT" of "de_AT.UTF-8@euro".
std::string_view UserLocale() {
    // The first variable that is set and not empty wins, in the usual order of precedence.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return std::string_view(value).substr(0, std::strcspn(value, ".@"));
    }
    return "";
}

/// The highest speed, or else the present one, which is all that a virtual machine tells.
int ProcessorMegahertz() {
    // The file counts in kilohertz, so 3600000 becomes 3600. If it cannot be read, the search goes
    // on in /proc/cpuinfo.
    if (int kilohertz = 0; std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz)
        return kilohertz / 1000;
    std::ifstream facts("/proc/cpuinfo");
    for (std::string line; std::getline(facts, line);)
        if (line.starts_with("cpu MHz"))
            return static_cast<int>(ParseNumber<double>(Split(line, ':').back()).value_or(0));
    return 0;
}

}  // namespace

// The shift by 20 turns bytes into megabytes: 4194304 pages of 4096 bytes are 16384. The graphics
// figure reads `memoryMegabytes`, which must therefore stay declared before it.
Device::Device()
    : processorCount(static_cast<int>(std::thread::hardware_concurrency())),
      processorMegahertz(ProcessorMegahertz()),
      memoryMegabytes(static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)),
      graphicsMemoryMegabytes(memoryMegabytes) {
    utsname system{};
    uname(&system);
    model = fmt::format("{} PC", system.sysname);
    name = system.nodename;
    operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    processorType = system.machine;
    // Depends on the host name alone, so renaming the machine changes it.
    uniqueId = ToHex(Digest::Md5(AsBytes(name)));

    const auto locale = Split(UserLocale(), '_');
    // "C" and "POSIX" name no language, so the field stays empty.
    if (locale[0] != "C" && locale[0] != "POSIX") language = locale[0];
    if (locale.size() > 1) country = locale[1];

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    timeZone = local.tm_zone;
    // Seconds east of UTC with daylight saving included, as of construction.
    utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
}

int64_t Device::HeapBytes() {
    const auto heap = mallinfo2();
    // Large blocks that malloc maps on their own are missing from the first figure, so they are
    // added.
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

int64_t Device::ResidentBytes() {
    int64_t total = 0, resident = 0;
    // The second number is the resident size, counted in pages.
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace QFN
