#pragma once

#include <string_view>

namespace QFN::PlayerPictures {

/// Whether the game fetches a picture that a player named for others to see (an avatar, a picture of the team chat):
/// only one of its own server's files, so that no game asks a host that another player chose.
[[nodiscard]] bool IsOwnServerFile(std::string_view address);

}  // namespace QFN::PlayerPictures
