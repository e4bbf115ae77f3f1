#pragma once

// How every program of the game ends: its exit code, and what it tells on standard error. Kept apart from
// CommandLine.h, whose parser takes each unit that includes it seconds to compile, so that a main that only runs its
// body does not pay for that.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace QFN {

/// A command line that the program does not understand.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The exit code after a UsageError.
inline constexpr int BadUsage = 2;

/// A failure of the file system as a player reads it: the path first, then what could not be done and why.
inline std::string DescribeFileError(const std::filesystem::filesystem_error& error) {
    // The library's text is "filesystem error: <what was done>: <reason> [<path>] [<path>]".
    std::string_view what = error.what();
    if (const auto bracket = what.find(" ["); bracket != what.npos) what = what.substr(0, bracket);
    if (what.starts_with("filesystem error: ")) what.remove_prefix(18);
    std::string text = error.path1().empty() ? "" : error.path1().string() + ": ";
    text += what;
    if (!error.path2().empty()) text += " (to " + error.path2().string() + ")";
    return text;
}

/// Runs a program's body and answers its exit code: the body's own, `BadUsage` after a UsageError and 1 after any
/// other failure, each told on standard error after the program's name.
inline int RunProgram(std::string_view name, const std::function<int()>& body) {
    try {
        return body();
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.what());
        return BadUsage;
    } catch (const std::filesystem::filesystem_error& error) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(),
                     DescribeFileError(error).c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.what());
        return 1;
    }
}

}  // namespace QFN
