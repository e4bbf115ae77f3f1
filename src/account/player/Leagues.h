// What each league of a competition is called and looks like, for every view that shows one.
#pragma once

#include <string>

#include "account/player/GameEventTypes.h"

namespace QFN {

/// A value outside the five leagues throws std::out_of_range naming "league".
namespace LeagueExtensions {

/// The key under which a competition passes its league in the special parameters of its dialogs.
inline constexpr std::string_view LeagueKey = "League";

/// The skin of a league character's skeletal animation: "Gold" for Golden.
[[nodiscard]] std::string ToSkinName(League league);
[[nodiscard]] std::string ToBoxSpriteName(League league);
[[nodiscard]] std::string ToSpriteName(League league);
[[nodiscard]] std::string ToBadgeSpriteName(League league);
[[nodiscard]] std::string ToShortNameLoc(League league);
[[nodiscard]] std::string ToNameLoc(League league);
/// Fire is its own next league, Stone its own previous one.
[[nodiscard]] League GetNextLeague(League league);
[[nodiscard]] League GetPreviousLeague(League league);

}  // namespace LeagueExtensions

}  // namespace QFN
