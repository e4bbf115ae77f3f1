// The leaderboard of a mayor event: a short table of the leading players, each with a bar against the leader.
#pragma once

#include <memory>
#include <stack>

#include "liveops/events/ui/popups/EventLeaderboardModal.h"
#include "liveops/events/ui/popups/EventLeaderboardRows.h"

namespace QFN {

class Button;
class GameEventReplaceableGo;
class Slider;
class TimeManager;

/// A row of the mayor's table: the row of every event table, with a bar of its score against the leader's.
class MayorEventLeaderboardItemView : public EventLeaderboardItemView {
public:
    static void Describe(TypeBuilder<MayorEventLeaderboardItemView>& type);

    /// The fill for a score: at least the minimum, full at the leader's score.
    [[nodiscard]] static float BarValue(float minSliderValue, int score, int maxScore);

    void SetScore(int score) override;

    int MaxScore = 100;

private:
    Ref<Slider> _slider;
    float _minSliderValue = 0.3f;
};

/// Which entries of a table fill the rows of the mayor's pop-up, and against which score their bars are drawn.
struct MayorRowsPlan {
    struct Row {
        int entry = -1;
        int maxScore = 0;
    };
    std::vector<Row> top;
    /// The extra row under them: the first friend after the top when the player is among it, else the player.
    std::optional<Row> last;

    [[nodiscard]] static MayorRowsPlan Make(const EventLeaderboardRows& items, int topRows);
};

/// The members of the mayor's table: a fixed number of leading rows and one more under them, which count up from
/// the scores the player saw last time.
class MayorEventLeaderboardItemsView : public Component, public IEventLeaderboardMembersView {
public:
    static void Describe(TypeBuilder<MayorEventLeaderboardItemsView>& type);

    void Init(IContext& context) override;
    void Refresh(const EventLeaderboardViewModel& viewModel, std::function<void(League)> dataLoadedCallback,
                 RewardPressed showRewardButtonPressed,
                 std::function<void(std::function<void()>)> dragStartedHandler) override;
    void HandleContentChangeStarted() override;
    void HandleContentChangeEnded(const EventLeaderboardRows& items) override;
    void SetShownValues() override;
    void Clear() override;

private:
    void OnFetchingDone(const EventLeaderboardRows& items, League currentLeague);
    void UpdatePlayers();
    void SetupPlayer(MayorEventLeaderboardItemView& row, const PlayerEventLeaderboardItem& entry,
                     std::stack<Tween>& tweens);
    void HideAll();
    [[nodiscard]] std::vector<MayorEventLeaderboardItemView*> AllRows() const;

    Ref<Node> _loadingIndicator;
    std::vector<Ref<MayorEventLeaderboardItemView>> _playerViews;
    Ref<MayorEventLeaderboardItemView> _lastPlayerView;
    float _animationDuration = 1;

    EventLeaderboardRows _leaderboardItems;
    Ref<MayorEventLeaderboardItemView> _playerListItemViewSubmitted, _playerListItemViewUnsubmitted;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IGameEventManager> _gameEventManager;
    std::string _eventUid;
    std::function<void(League)> _onLeagueRefreshedCallback;
    RewardPressed _showRewardButtonPressed;
    std::unique_ptr<EventLeaderboardCommonViewData> _commonViewData;
    Tween _animationSequence;
};

/// The mayor event's pop-up of its table, in the event's palette and picture, with the mascot's word on it.
class MayorLeaderboardViewPresenter : public EventLeaderboardViewPresenter {
public:
    static void Describe(TypeBuilder<MayorLeaderboardViewPresenter>& type);

    using EventLeaderboardViewPresenter::Refresh;
    void Refresh(const EventLeaderboardViewModel& viewModel) override;
    [[nodiscard]] IEventLeaderboardMembersView* EventLeaderboardMembersView() const override;
    void EnableButtons() override;
    void RefreshHeaderForLeague(League) override {}

protected:
    void OnContextInitialized(IContext& context) override;

private:
    Ref<Image> _bgImage;
    Ref<Text> _eventName;
    Ref<Button> _infoButton;
    Ref<GameEventReplaceableGo> _fennecSpine;
    Ref<MayorEventLeaderboardItemsView> _membersView;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IPlayerManager> _playerManager;
    Service<TimeManager> _timeManager;
    bool _isEnded = false;
};

}  // namespace QFN
