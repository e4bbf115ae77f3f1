/*
 * Turns the command line into a GameOptions, and works out the folders that the game keeps its
 * files in. Parse binds the parser's options to fields and to two local strings, and only after a
 * successful parse converts those strings: the size through ParseSize, the data folder into a
 * path. Without --data-dir, three lookups through XdgFolder fill the data, config and cache
 * folders. Bad input leaves by exception, and a request for help leaves as an empty optional.
 */
#include "app/GameOptions.h"

#include "base/CommandLine.h"

namespace QFN {

// "540x960" gives 540 and 960: the smaller is at least 100 and the larger at most 8192, so it
// passes.
PixelSize GameOptions::ParseSize(std::string_view text) {
    const auto parts = Split(text, 'x');
    // Text that is no number becomes 0, which the lower limit below then rejects.
    const int width = ParseNumber<int>(parts.front()).value_or(0), height = ParseNumber<int>(parts.back()).value_or(0);
    // The count matters by itself: in "540" the front and the back are the same part, so both
    // numbers would pass the range, and "540x7x960" would pass as 540 by 960.
    if (parts.size() != 2 || std::min(width, height) < 100 || std::max(width, height) > 8192) {
        throw UsageError(fmt::format("--size takes WxH, each from 100 to 8192, not '{}'", text));
    }
    return {width, height};
}

// With XDG_DATA_HOME set to /mnt/data the result lies in /mnt/data; with it unset and HOME at
// /home/me, it lies in /home/me/.local/share.
Path GameOptions::XdgFolder(const char* variable, std::string_view fallback) {
    const char* named = std::getenv(variable);
    // A relative or empty value counts as unset, so that the folder does not depend on where the
    // game was started.
    if (named && *named == '/') return Path(named) / "tamsprig";
    if (const char* home = std::getenv("HOME")) return Path(home) / fallback / "tamsprig";
    throw std::invalid_argument("There is no home folder: choose where to keep the progress with --data-dir");
}

Path GameOptions::DefaultDataDir() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

// The parser writes through references into `options`, `dataDir` and `size`, so these are declared
// before it and read only after ParseCommandLine.
std::optional<GameOptions> GameOptions::Parse(int argc, const char* const* argv, const std::string& about,
                                              bool realTime) {
    GameOptions options;
    std::string dataDir, size = "540x960";
    CLI::App parser(about);
    parser
        .add_option("--data-dir", dataDir, "Where everything is kept (default: the XDG data, config and cache folders)")
        ->type_name("DIR");
    parser.add_option("--size", size, "The window's size (default: 540x960)")->type_name("WxH");
    // The pointer is kept so that --offline can exclude it: giving both is an error.
    auto* server =
        parser.add_option("--server", options.server, "Use this server, not the built-in one")->type_name("URL");
    parser.add_flag("--offline", options.offline, "Use no server")->excludes(server);
    // The desktop's entry gives it with no value when the menu starts the game.
    parser
        .add_option("--link", options.link,
                    "Open the game at a link, such as tamsprig://modal?action=open_store; a game that runs on the "
                    "same data folder already opens it in its window")
        ->type_name("URL")
        ->expected(0, 1);
    // A program gets only the flags of its own kind: --frame-rate when it runs in real time,
    // otherwise --film and --sound.
    if (realTime) {
        parser.add_flag("--frame-rate", options.engine.reportsFrameRate,
                        "Print the frame rate to standard output every five seconds");
    } else {
        parser.add_flag("--film", options.engine.window.filmedHeadless,
                        "Film what a window would, such as a level won on its last move, though nothing is shown");
        parser.add_flag("--sound", options.sound,
                        "Mix the game's sounds as a window's game does, on the device that SDL_AUDIODRIVER names");
    }
    // Help ends here, before the size is checked or a home folder is needed.
    if (!ParseCommandLine(parser, argc, argv)) return std::nullopt;
    options.engine.window.size = ParseSize(size);
    options.engine.hearsLaterStarts = true;
    // A size asked for opens a window of that size, in place of the one that the player left.
    options.engine.remembersWindow = parser.count("--size") == 0;
    // The XDG lookup can throw when there is no home folder, so it runs only when no folder was
    // named.
    if (dataDir.empty()) {
        options.engine.dataDir = DefaultDataDir();
        options.engine.configDir = XdgFolder("XDG_CONFIG_HOME", ".config");
        options.engine.cacheDir = XdgFolder("XDG_CACHE_HOME", ".cache");
    } else {
        // Made absolute against the current directory, so a later change of directory does not
        // move it. The config and cache folders keep the values that EngineOptions gives them.
        options.engine.dataDir = std::filesystem::absolute(dataDir);
    }
    return options;
}

}  // namespace QFN
