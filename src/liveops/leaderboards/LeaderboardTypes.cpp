/*
 * Enters the components of the leaderboard screens in the type registry through one call, in two
 * batches: the pop-up with its rows, badges and tabs, then the weekly HUD with its status colours.
 */
#include "liveops/leaderboards/LeaderboardTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "liveops/leaderboards/LeaderboardViewPresenter.h"
#include "liveops/leaderboards/RankUiItem.h"
#include "liveops/leaderboards/WeeklyLeaderBoardHud.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/ranks/RankBadgePosition.h"
#include "social/teams/ui/TabButton.h"

namespace QFN {

void RegisterLeaderboardTypes(TypeRegistry& registry) {
    registry.Add<LeaderboardViewPresenter, RankUiItem, TeamLeaderboardItem, RankBadgePosition, RankColorPalette,
                 TabButton, SpineLeagueViewApplier, YearBadgesView>();
    registry.Add<WeeklyLeaderBoardHud, EventStatusColorPair>();
}

}  // namespace QFN
