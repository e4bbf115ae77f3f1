#pragma once

#include "base/Enum.h"

namespace QFN {

/// The tabs of the leaderboards, and the boards on which the player's rank is kept.
QFN_ENUM(LeaderboardFilter, int, TeamsWorld, TeamsCountry, PlayersWorld, PlayersCountry, PlayersWeekly);

}  // namespace QFN
