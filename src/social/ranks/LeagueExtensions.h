// What each league of a competition is called, looks like and leads to.
#pragma once

#include <string>

#include "base/OrderedMap.h"
#include "liveops/events/GameEventTypes.h"

namespace QFN {

/// A value outside the five leagues throws std::out_of_range naming "league".
namespace LeagueExtensions {

/// The key under which a competition passes its league in the special parameters of its dialogs.
inline constexpr std::string_view LeagueKey = "League";

/// The skin of a league character's skeletal animation.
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

namespace LeagueUtils {

/// The value under the league's name ("Golden" for Golden), or 0.
[[nodiscard]] int GetEndScoreForLeague(League league, const OrderedMap<std::string, int>& limitDict);

}  // namespace LeagueUtils

/// Dresses a league character in the league's skin.
class ILeagueViewApplier {
public:
    virtual ~ILeagueViewApplier() = default;
    virtual void Apply(League league) = 0;
};

}  // namespace QFN
