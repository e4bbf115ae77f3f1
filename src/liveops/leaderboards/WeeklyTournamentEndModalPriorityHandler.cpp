#include "liveops/leaderboards/WeeklyTournamentEndModalPriorityHandler.h"

#include "core/log/BDebug.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "social/teams/ISocialManager.h"

namespace QFN {

WeeklyTournamentEndModalPriorityHandler::WeeklyTournamentEndModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context) {
    _leaderboardManager = context.TryResolve<ILeaderboardManager>();
    _socialManager = context.TryResolve<ISocialManager>();
}

bool WeeklyTournamentEndModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    if (currentScreen != ScreenType::MapScreen || IsFirstVisitInThisSession(currentScreen)) return false;
    if (!_socialManager || !_socialManager->IsSocialUnlocked()) return false;
    if (!_leaderboardManager || !_leaderboardManager->IsWeeklyTournamentUnlocked()) return false;
    if (_leaderboardManager->WeeklyTrophiesScore() <= 0 || !_leaderboardManager->GotAtLeastOneResponse()) return false;
    const CompetitionGameEvent* weekly = _leaderboardManager->GetEventLeaderBoard();
    return weekly && weekly->Status() == GameEventStatus::Ended;
}

Routine WeeklyTournamentEndModalPriorityHandler::Show() {
    if (_leaderboardManager->HasValidDataInAnyCategory()) {
        _leaderboardManager->ShowLeaderboard(LeaderboardFilter::PlayersWeekly, ShowMode::Delayed, ModalsTags::Social);
    } else {
        BDebug::LogError(LogCat::Social,
                         "Expected to show leaderboard progress animation, but ranks modal can't get any scores data");
    }
    co_return;
}

}  // namespace QFN
