// How many places the player has gained on each global leaderboard since it was last shown.
#pragma once

#include "account/player/LeaderboardFilter.h"

namespace QFN {

/// Kept in memory by the leaderboard manager, which fills it when it refreshes the ranks; the leaderboard pop-up reads
/// it to animate the climb. A value outside the five leaderboards throws std::out_of_range naming "category".
class RanksDeltas {
public:
    [[nodiscard]] int GetDelta(LeaderboardFilter category) const { return this->*Field(category); }
    void SetDelta(LeaderboardFilter category, int value) { this->*Field(category) = value; }
    void SetZeros();

private:
    [[nodiscard]] static int RanksDeltas::* Field(LeaderboardFilter category);

    int _deltaPlayersWorld = 0;
    int _deltaPlayersCountry = 0;
    int _deltaPlayersWeekly = 0;
    int _deltaTeamsWorld = 0;
    int _deltaTeamsCountry = 0;
};

}  // namespace QFN
