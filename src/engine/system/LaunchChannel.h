#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/system/FileSystem.h"

namespace QFN {

/// How a later start of the game reaches the one that already runs on the same data folder, as a phone hands a tapped
/// link to the app that is open: a socket in the user's runtime folder (`XDG_RUNTIME_DIR`, else a folder of the user's
/// own under /tmp), named for the data folder. Only processes of the same user are heard.
class LaunchChannel {
public:
    /// The longest message; a link is far shorter.
    static constexpr size_t LongestMessage = 16 << 10;

    /// The socket of the game that keeps its data in `dataFolder`. Makes the runtime folder if it is missing, and
    /// throws FileError if it is another user's or open to others.
    [[nodiscard]] static Path SocketFor(const Path& dataFolder);
    /// A later start: hands the link ("" for none: only the window to the front) to the game that listens at
    /// `socket`. False when none does.
    [[nodiscard]] static bool Send(const Path& socket, std::string_view link);

    /// Listens at `socket`. The caller holds the data folder's lock, so a socket that a game which ended left behind
    /// is taken over. Throws FileError.
    explicit LaunchChannel(Path socket);
    ~LaunchChannel();
    LaunchChannel(const LaunchChannel&) = delete;
    LaunchChannel& operator=(const LaunchChannel&) = delete;

    /// The links of the starts that came since the last call, without waiting for any; "" for one without a link.
    [[nodiscard]] std::vector<std::string> Receive();

private:
    Path _socket;
    int _descriptor = -1;
};

}  // namespace QFN
