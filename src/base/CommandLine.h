#pragma once

// What every program of the game does with its command line: `--help` and `--version` answer on standard output and
// end it well, and a command line that it does not understand ends it with exit code 2.

#include <CLI/CLI.hpp>
#include <cctype>
#include <string>

#include "base/RunProgram.h"
#include "base/Version.h"

namespace QFN {

/// Whether `parser` or one of its commands has an option of that name.
inline bool KnowsOption(const CLI::App& parser, const std::string& name) {
    if (parser.get_option_no_throw(name)) return true;
    for (const CLI::App* command : parser.get_subcommands([](const CLI::App*) { return true; }))
        if (KnowsOption(*command, name)) return true;
    return false;
}

/// The first argument that looks like an option and is none, or "".
inline std::string UnknownOption(const CLI::App& parser, int argc, const char* const* argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--") break;
        if (argument.size() < 2 || argument[0] != '-' || std::isdigit(static_cast<unsigned char>(argument[1])))
            continue;
        const std::string name = argument.substr(0, argument.find('='));
        if (!KnowsOption(parser, name)) return argument;
    }
    return "";
}

/// Adds `--version` and parses. False when `--help` or `--version` has answered and the program is done.
inline bool ParseCommandLine(CLI::App& parser, int argc, const char* const* argv) {
    parser.set_version_flag("--version", std::string("Tamsprig ") + Version);
    try {
        parser.parse(argc, argv);
        return true;
    } catch (const CLI::Success& request) {
        parser.exit(request);
        return false;
    } catch (const CLI::RequiredError& error) {
        // Told ahead of the argument that is missing, which a mistyped option may be the cause of.
        if (const std::string unknown = UnknownOption(parser, argc, argv); !unknown.empty())
            throw UsageError("The following argument was not expected: " + unknown + " (see --help)");
        throw UsageError(std::string(error.what()) + " (see --help)");
    } catch (const CLI::ParseError& error) {
        throw UsageError(std::string(error.what()) + " (see --help)");
    }
}

}  // namespace QFN
