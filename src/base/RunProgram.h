#pragma once

// How every program of the game ends: its exit code, and what it tells on standard error. Kept apart from
// CommandLine.h, whose parser takes each unit that includes it seconds to compile, so that a main that only runs its
// body does not pay for that.

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace QFN {

/// A command line that the program does not understand.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The exit code after a UsageError.
inline constexpr int BadUsage = 2;

/// Runs a program's body and answers its exit code: the body's own, `BadUsage` after a UsageError and 1 after any
/// other failure, each told on standard error after the program's name.
inline int RunProgram(std::string_view name, const std::function<int()>& body) {
    try {
        return body();
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.what());
        return BadUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.what());
        return 1;
    }
}

}  // namespace QFN
