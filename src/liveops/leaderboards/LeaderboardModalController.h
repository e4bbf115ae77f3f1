// The leaderboard pop-up: five boards under three tabs, with the climb since the player last looked.
#pragma once

#include "core/context/Service.h"
#include "engine/runtime/Routine.h"
#include "liveops/leaderboards/LeaderboardViewPresenter.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class ILeaderboardManager;
class IPlayerManager;
class NotifierAggregator;

/// Opened only by the leaderboard manager's ShowLeaderboard. Closing it after the weekly tournament has ended pays the
/// weekly reward.
class LeaderboardModalController : public BaseModalsController<ILeaderboardViewPresenter> {
public:
    static constexpr LeaderboardFilter DefaultCategory = LeaderboardFilter::PlayersCountry;
    /// How long the old order, and then the new one, stand still around the climb.
    static constexpr double RankAnimationPause = 1.5;

    void SetupCategory(LeaderboardFilter category) { _currentCategory = category; }
    [[nodiscard]] LeaderboardFilter CurrentCategory() const { return _currentCategory; }
    [[nodiscard]] bool IsAnimatingRanks() const { return _rankAnimation.IsRunning(); }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    void RefreshLeaderboardEnd();
    void ShowCurrentCategory();
    Routine RanksAnimationRoutine();
    void ResetCurrentTabNotifier();
    void TabSelectedHandler(LeaderboardFilter category);
    void DebugRestartAnimation();

    LeaderboardFilter _currentCategory = DefaultCategory;
    bool _weeklyEnded = false;
    RoutineHandle _weeklyEndCheck;
    /// Looks again once the tournament's time is up.
    Routine WeeklyEndCheckRoutine(double seconds);
    RoutineHandle _rankAnimation;

    Service<ILeaderboardManager> _leaderboardManager;
    Service<IPlayerManager> _playerManager;
    Service<NotifierAggregator> _notifierAggregator;
};

}  // namespace QFN
