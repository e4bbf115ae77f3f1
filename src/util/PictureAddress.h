// The pictures that players name for others to see (avatars, the team chat's pictures) come only from the game's own
// server, so that no game fetches from a host that another player chose.
#pragma once

#include <optional>
#include <string_view>

namespace QFN::PictureAddress {

/// The longest address of a picture that a player may name.
inline constexpr size_t Longest = 512;

/// Whether a path below the server's address, without its leading "/", names a picture that the server serves: one of
/// its images ("images/…") or a file of its team chat ("chat/files/<id>/<key>/<name>"). Nothing but letters, digits,
/// ".", "_", "-" and "/" between whole parts.
[[nodiscard]] bool IsServedPath(std::string_view path);
/// The path of an "http://" or "https://" address after its host, without the leading "/"; nothing for any other text.
[[nodiscard]] std::optional<std::string_view> PathOf(std::string_view address);
/// Whether the text is an address to fetch rather than the name of one of the game's own pictures.
[[nodiscard]] bool IsAddress(std::string_view text);

}  // namespace QFN::PictureAddress
