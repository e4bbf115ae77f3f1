#include "liveops/leaderboards/LeaderboardTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "liveops/leaderboards/LeaderboardViewPresenter.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/ranks/RankBadgePosition.h"
#include "social/ranks/RankUiItem.h"
#include "social/teams/ui/TabButton.h"

namespace QFN {

void RegisterLeaderboardTypes(TypeRegistry& registry) {
    registry.Add<LeaderboardViewPresenter, RankUiItem, TeamLeaderboardItem, RankBadgePosition, RankColorPalette,
                 TabButton, SpineLeagueViewApplier, YearBadgesView>();
}

}  // namespace QFN
