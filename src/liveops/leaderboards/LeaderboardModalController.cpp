/*
 * Drives the leaderboard pop-up from show to hide. Showing it subscribes to tab changes, checks
 * whether the weekly tournament is over and draws the current board. A board with a pending climb
 * and data is played as an animation by a routine, while other boards are drawn at once. The
 * manager owns the scores and deltas; this code consumes a delta when it plays it. Hiding stops
 * both routines and settles an ended tournament.
 */
#include "liveops/leaderboards/LeaderboardModalController.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "hud/Notifiers.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/leaderboards/LeaderboardNotifier.h"
#include "social/ranks/RanksDeltas.h"

namespace QFN {

void LeaderboardModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_leaderboardManager, _playerManager, _notifierAggregator);
}

void LeaderboardModalController::OnShow() {
    View->SetupDebugAnimationCallback(Bind(this, &LeaderboardModalController::DebugRestartAnimation));
    // Removing first keeps a single subscription if the pop-up is shown again without a hide in
    // between.
    View->TabCategorySelected.Remove(this, &LeaderboardModalController::TabSelectedHandler);
    View->TabCategorySelected.Add(this, &LeaderboardModalController::TabSelectedHandler);
    RefreshLeaderboardEnd();
    ShowCurrentCategory();
}

void LeaderboardModalController::OnHide() {
    if (View) View->TabCategorySelected.Remove(this, &LeaderboardModalController::TabSelectedHandler);
    _currentCategory = DefaultCategory;
    // The flag is cleared before the call, so a second hide cannot end the same tournament twice.
    if (std::exchange(_weeklyEnded, false)) _leaderboardManager->EndCurrentWeeklyLeaderboard();
    _weeklyEndCheck.Stop();
    _weeklyEndCheck = {};
    // A stopped routine never reaches its own closing lines, so snapping and input are restored
    // here.
    if (_rankAnimation.IsRunning()) {
        _rankAnimation.Stop();
        _rankAnimation = {};
        if (View) {
            View->SetSnappingEnabled(true);
            View->SetInputLocked(false);
        }
    }
}

void LeaderboardModalController::RefreshLeaderboardEnd() {
    _weeklyEndCheck.Stop();
    _weeklyEndCheck = {};
    if (CompetitionGameEvent* weekly = _leaderboardManager->GetEventLeaderBoard()) {
        weekly->TryProcessSpecialEvent();
        _weeklyEnded = weekly->Status() == GameEventStatus::Ended;
        // The wait runs one second past the time left, so 90 seconds left means a look after 91.
        // If the event has still not ended by then, another wait is set.
        if (!_weeklyEnded)
            _weeklyEndCheck = StartRoutine(this, WeeklyEndCheckRoutine(TotalSeconds(weekly->GetTimeLeft()) + 1));
    }
    View->SetupTimerView(_weeklyEnded);
}

Routine LeaderboardModalController::WeeklyEndCheckRoutine(double seconds) {
    co_await Seconds(seconds);
    RefreshLeaderboardEnd();
}

void LeaderboardModalController::ShowCurrentCategory() {
    View->SetInputLocked(false);
    View->SetSnappingEnabled(true);
    const RanksDeltas& deltas = _leaderboardManager->GetLastDeltas();
    // A delta below 1 means no climb to show, so the board is drawn at once.
    if (deltas.GetDelta(_currentCategory) < 1 || !_leaderboardManager->HasData(_currentCategory)) {
        View->ShowCategory(_currentCategory, *_leaderboardManager->GetFilteredScoresData(_currentCategory), true);
        ResetCurrentTabNotifier();
        return;
    }
    _rankAnimation = StartRoutine(this, RanksAnimationRoutine());
}

Routine LeaderboardModalController::RanksAnimationRoutine() {
    View->SetInputLocked(true);
    View->SetSnappingEnabled(false);
    const LeaderboardFilter category = _currentCategory;
    RanksDeltas& deltas = _leaderboardManager->GetLastDeltas();
    const int delta = deltas.GetDelta(category);
    // Zeroed before the first wait, so a climb cut short by closing is not played again.
    deltas.SetDelta(category, 0);
    FilteredScoresData& data = *_leaderboardManager->GetFilteredScoresData(category);

    const int own = data.OwnIndex();
    // The old row lies delta rows below the present one, capped at the last row. With 10 rows and
    // own 3, a delta of 2 gives 5 and a delta of 20 gives 9.
    const int from = own < 0 ? -1 : std::min(delta >= 0 ? own + delta : own, data.ScoresCount() - 1);
    if (own >= 0 && from != own) {
        // The order as it stood when the player last looked: he is back below the rows he has overtaken.
        FilteredScoresData before = data.Clone();
        LeaderboardScore moved = before.At(own);
        moved.Position = before.At(from).Position;
        before.Replace(std::move(moved), own);
        before.MoveFromTo(own, from);
        // After the move, the overtaken rows sit one index higher and need their old places back.
        // With own 3 and from 5, places 5 and 6 become 4 and 5, while the player holds 6.
        for (int index = own; index < from; ++index) {
            LeaderboardScore overtaken = before.At(index);
            overtaken.Position -= 1;
            before.Replace(std::move(overtaken), index);
        }
        View->ShowCategory(category, before, true);
        View->FocusOnListItem(from);
        co_await Seconds(RankAnimationPause);

        // Shared with the callback, which can still write to it if the routine is stopped during
        // the climb.
        auto done = std::make_shared<bool>(false);
        View->ShowDeltaAnimated(before, from - own, [done] { *done = true; });
        ResetCurrentTabNotifier();
        while (!*done) co_await NextFrame();

        View->ShowCategory(category, data, false);
        co_await Seconds(RankAnimationPause);
    } else {
        View->ShowCategory(category, data, true);
    }
    View->SetSnappingEnabled(true);
    View->SetInputLocked(false);
    _rankAnimation = {};
}

void LeaderboardModalController::ResetCurrentTabNotifier() {
    _notifierAggregator
        ->GetLeaderboardNotifier(LeaderboardFilterExtensions::ToLeaderboardNotifierType(_currentCategory))
        .ResetNotifier();
    if (_playerManager->HasPlayer()) _playerManager->Player().SocialInfo().AssignSeenToVisualized(_currentCategory);
}

void LeaderboardModalController::TabSelectedHandler(LeaderboardFilter category) {
    if (category == _currentCategory) return;
    _currentCategory = category;
    ShowCurrentCategory();
}

void LeaderboardModalController::DebugRestartAnimation() {
    // Plants a climb of five places, which the normal path then plays if the board has data.
    _leaderboardManager->GetLastDeltas().SetDelta(_currentCategory, 5);
    ShowCurrentCategory();
}

}  // namespace QFN
