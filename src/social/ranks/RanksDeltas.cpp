/*
 * Keeps one counter for each leaderboard and finds it through a pointer to member, so that
 * reading, writing and resetting all share the switch in Field.
 */
#include "social/ranks/RanksDeltas.h"

namespace QFN {

void RanksDeltas::SetZeros() {
    for (LeaderboardFilter category : EnumValues<LeaderboardFilter>()) SetDelta(category, 0);
}

int RanksDeltas::* RanksDeltas::Field(LeaderboardFilter category) {
    switch (category) {
        case LeaderboardFilter::TeamsWorld: return &RanksDeltas::_deltaTeamsWorld;
        case LeaderboardFilter::TeamsCountry: return &RanksDeltas::_deltaTeamsCountry;
        case LeaderboardFilter::PlayersWorld: return &RanksDeltas::_deltaPlayersWorld;
        case LeaderboardFilter::PlayersCountry: return &RanksDeltas::_deltaPlayersCountry;
        case LeaderboardFilter::PlayersWeekly: return &RanksDeltas::_deltaPlayersWeekly;
    }
    // Reached when no case matches. A new leaderboard needs a case above, or SetZeros will throw
    // as soon as it comes to that value.
    throw std::out_of_range(fmt::format("category: {} is no leaderboard", ToUnderlying(category)));
}

}  // namespace QFN
