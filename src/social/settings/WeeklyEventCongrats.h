#pragma once

#include <functional>
#include <vector>

#include "account/player/LeaderboardFilter.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Button;
class LocalizedTextPro;
class Node;

/// The congratulations on the weekly tournament's final place: the rewarded look, and the place as an ordinal, or the
/// missing-place look when there is none.
class WeeklyEventCongratsViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto PlaceTextId = "WEEKLY_EVENT_PLACE_GLOBAL";

    static void Describe(TypeBuilder<WeeklyEventCongratsViewPresenter>& type);

    /// `place` is 1 for the first, and 0 or less when it is missing.
    void Setup(bool rewarded, int place, LeaderboardFilter bestWonFilter);

private:
    void ButtonHandler() { TriggerOnCloseClicked(); }

    std::vector<Ref<Node>> _rewarded;
    std::vector<Ref<Node>> _nonRewarded;
    std::vector<Ref<LocalizedTextPro>> _placeTexts;
    std::vector<Ref<Node>> _missingPlaceTextHolders;
    Ref<Button> _actionButton;
    Ref<Button> _bgButton;
};

using IWeeklyEventCongratsViewPresenter = WeeklyEventCongratsViewPresenter;

/// The pop-up that the leaderboard manager shows once it has credited the weekly reward. A rewarded pop-up runs its
/// close callback once, when it closes.
class WeeklyEventCongratsController : public BaseModalsController<IWeeklyEventCongratsViewPresenter> {
public:
    using IModalsController::Setup;
    void Setup(bool rewarded, int place, LeaderboardFilter bestWonFilter, std::function<void()> rewardedCloseCallback);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    bool _rewarded = false;
    int _place = 0;
    std::function<void()> _rewardedCloseCallback;
    LeaderboardFilter _bestWonFilter = LeaderboardFilter::PlayersWeekly;
};

}  // namespace QFN
