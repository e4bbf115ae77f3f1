/*
 * Decides whether the end of the weekly tournament should be announced, and opens the weekly board
 * if so. ShouldShow checks the screen and the visit before it asks ShouldShowAnnouncement, which
 * can change the event's state. Show then opens the board through ShowAnnouncement.
 */
#include "liveops/leaderboards/WeeklyTournamentEndModalPriorityHandler.h"

#include "engine/runtime/Routine.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "log/BDebug.h"
#include "social/teams/ISocialManager.h"

namespace QFN {

WeeklyTournamentEndModalPriorityHandler::WeeklyTournamentEndModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context) {
    _leaderboardManager = context.Link<ILeaderboardManager>();
    _socialManager = context.Link<ISocialManager>();
}

bool WeeklyTournamentEndModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return currentScreen == ScreenType::MapScreen && !IsFirstVisitInThisSession(currentScreen) &&
           ShouldShowAnnouncement();
}

// The week may have run out since the events' last round: the tournament settles its own state before it is asked.
bool WeeklyTournamentEndModalPriorityHandler::ShouldShowAnnouncement() const {
    if (!_socialManager->IsSocialUnlocked()) return false;
    if (!_leaderboardManager->IsWeeklyTournamentUnlocked()) return false;
    // A player who scored nothing has no result to see, and before the first response there are no
    // scores from the server to show.
    if (_leaderboardManager->WeeklyTrophiesScore() <= 0 || !_leaderboardManager->GotAtLeastOneResponse()) return false;
    CompetitionGameEvent* weekly = _leaderboardManager->GetEventLeaderBoard();
    if (!weekly) return false;
    weekly->TryProcessSpecialEvent();
    return weekly->Status() == GameEventStatus::Ended;
}

// Finishes a frame after asking for the board; it does not wait for the player to close it.
Routine WeeklyTournamentEndModalPriorityHandler::Show() {
    ShowAnnouncement();
    co_await NextFrame();
}

void WeeklyTournamentEndModalPriorityHandler::ShowAnnouncement() {
    // ShouldShowAnnouncement does not ask for valid scores, so they are checked here; without them
    // an error is logged and no board opens.
    if (_leaderboardManager->HasValidDataInAnyCategory()) {
        _leaderboardManager->ShowLeaderboard(LeaderboardFilter::PlayersWeekly, ShowMode::Delayed, ModalsTags::Social);
    } else {
        BDebug::LogError(LogCat::Social,
                         "Expected to show leaderboard progress animation, but ranks modal can't get any scores data");
    }
}

}  // namespace QFN
