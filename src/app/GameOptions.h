#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"

namespace QFN {

/// What the command line of the game, or of the driver, can choose.
struct GameOptions {
    EngineOptions engine{.contentDir = Engine::BuiltContentDir()};
    /// The game server's base address. With none, the game runs its own stand-in, unless it is offline.
    std::string server;
    bool offline = false;
    /// A link that opens the game at a place, as one that launched the app on a phone.
    std::string link;
    /// The driver's: the game's sounds mixed on the sound device, as a window's game mixes them.
    bool sound = false;

    /// Nothing if the arguments only asked for help or the version, which is then printed. Throws UsageError, with one
    /// line, for a bad argument. A program that runs in real time also takes `--frame-rate`.
    [[nodiscard]] static std::optional<GameOptions> Parse(int argc, const char* const* argv, const std::string& about,
                                                          bool realTime = false);

    /// Reads "WxH", and throws as Parse does.
    [[nodiscard]] static PixelSize ParseSize(std::string_view text);

    /// The game's folder in the user's XDG data folder.
    [[nodiscard]] static Path DefaultDataDir();
    /// The game's folder in the XDG folder that `variable` names, or in `fallback` below the home folder.
    [[nodiscard]] static Path XdgFolder(const char* variable, std::string_view fallback);
};

}  // namespace QFN
