// The process's own figure of the memory that a piece of work took, for the tests that bound it.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace QFN {

/// How far the process's resident memory rose above where it was, at its highest while the work ran.
inline size_t PeakGrowth(const std::function<void()>& work) {
    const auto line = [](std::string_view name) -> size_t {
        std::ifstream status("/proc/self/status");
        for (std::string text; std::getline(status, text);)
            if (text.starts_with(name)) return std::stoul(text.substr(name.size())) << 10;
        return 0;
    };
    const size_t before = line("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    work();
    return line("VmHWM:") - before;
}

}  // namespace QFN
