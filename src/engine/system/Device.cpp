#include "engine/system/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "base/Strings.h"

namespace QFN {
namespace {

/// "de_AT" of "de_AT.UTF-8@euro".
std::string_view UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return std::string_view(value).substr(0, std::strcspn(value, ".@"));
    }
    return "";
}

}  // namespace

Device::Device()
    : processorCount(static_cast<int>(std::thread::hardware_concurrency())),
      memoryMegabytes(static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)) {
    utsname system{};
    uname(&system);
    model = fmt::format("{} PC", system.sysname);
    name = system.nodename;
    operatingSystem = fmt::format("{} {}", system.sysname, system.release);
    processorType = system.machine;

    const auto locale = Split(UserLocale(), '_');
    if (locale[0] != "C" && locale[0] != "POSIX") language = locale[0];
    if (locale.size() > 1) country = locale[1];

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    timeZone = local.tm_zone;
    utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
}

int64_t Device::ResidentBytes() {
    int64_t total = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace QFN
