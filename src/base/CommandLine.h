#pragma once

// What every program of the game does with its command line: `--help` and `--version` answer on standard output and
// end it well, and a command line that it does not understand ends it with exit code 2.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "base/Version.h"

namespace QFN {

/// A command line that the program does not understand.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The exit code after a UsageError.
inline constexpr int BadUsage = 2;

/// Adds `--version` and parses. False when `--help` or `--version` has answered and the program is done.
inline bool ParseCommandLine(CLI::App& parser, int argc, const char* const* argv) {
    parser.set_version_flag("--version", std::string("Tamsprig ") + Version);
    try {
        parser.parse(argc, argv);
        return true;
    } catch (const CLI::Success& request) {
        parser.exit(request);
        return false;
    } catch (const CLI::ParseError& error) {
        throw UsageError(std::string(error.what()) + " (see --help)");
    }
}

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
