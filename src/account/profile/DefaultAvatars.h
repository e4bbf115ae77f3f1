#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace QFN::DefaultAvatars {

/// The address that old profiles hold in place of the default avatar's name.
inline constexpr std::string_view OldAutoAvatar = "http://127.0.0.1:8470/images/default_avatar.png";
/// The pictures of the game's own that a player may take, and one of which a new player is given.
inline constexpr std::array<std::string_view, 12> Names = {
    "avatar_fennec", "avatar_captain", "avatar_coach", "avatar_vadu",   "avatar_elie",  "avatar_fauna",
    "avatar_haute",  "avatar_henry",   "avatar_lils",  "avatar_pepper", "avatar_pepsi", "avatar_toad"};

/// One of the names, or the old address.
[[nodiscard]] inline bool IsDefaultAvatar(std::string_view avatar) {
    return avatar == OldAutoAvatar || std::ranges::count(Names, avatar) > 0;
}

}  // namespace QFN::DefaultAvatars
