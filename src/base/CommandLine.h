#pragma once

// What every program of the game does with its command line: `--help` and `--version` answer on standard output and
// end it well, and a command line that it does not understand ends it with exit code 2.

#include <CLI/CLI.hpp>
#include <string>

#include "base/RunProgram.h"
#include "base/Version.h"

namespace QFN {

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

}  // namespace QFN
