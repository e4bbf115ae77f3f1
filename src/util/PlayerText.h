// What a player writes for others to read, as the server keeps it and every game shows it: valid UTF-8, without
// control characters, and within what a screen can show.
#pragma once

#include <string>
#include <string_view>

namespace QFN::PlayerText {

/// The most that a text may hold: 16-bit units, as the game's fields count them, on at most `lines` lines.
struct Bound {
    int units;
    int lines = 1;
};

/// A team's name, which the team form also holds to at least `TeamNameShortest` units without its outer spaces.
inline constexpr Bound TeamName{30};
inline constexpr int TeamNameShortest = 5;
inline constexpr Bound TeamDescription{140, 4};
/// The name that a player picks, and at least `DisplayNameShortest` units of it.
inline constexpr Bound DisplayName{18};
inline constexpr int DisplayNameShortest = 4;
/// Any other name of a player's: one that a sign-in account gave, or the chat's name of its user.
inline constexpr Bound PlayerName{40};
/// A team chat's message, and each text of its own that a message carries.
inline constexpr Bound ChatLine{300, 12};
/// What a search for teams looks for.
inline constexpr Bound SearchQuery{30};

struct Cleaned {
    std::string text;
    /// Whether more than control characters was lost: a text longer than its bound, or on more lines.
    bool isCut = false;
};

/// The text, made valid and cut to the bound. A malformed byte becomes U+FFFD; a line break (CR LF counts as one) is
/// kept as "\n" while the bound allows more lines, a tab becomes a space, and every other control character goes. On a
/// single line a break becomes a space. The cut falls at the first line past the bound or at the last whole
/// character that fits; a text of any size is read only up to there.
[[nodiscard]] Cleaned Clean(std::string_view text, Bound bound);
/// Only the text of `Clean`.
[[nodiscard]] std::string Bounded(std::string_view text, Bound bound);

}  // namespace QFN::PlayerText
