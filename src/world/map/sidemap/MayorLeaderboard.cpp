/*
 * Fills the mayor event's leaderboard pop-up: a few leading rows, one extra row, and bars measured
 * against the leader. Refresh stores the callbacks and the event, hides the rows and asks for the
 * entries; when they arrive, a plan chooses which entries go into which rows, and each row is then
 * set up. Rows whose score has changed since it was last seen start at the old score and count up
 * one after another. Clear stores the scores of the loaded table as seen, which gives the next
 * opening its starting points.
 */
#include "world/map/sidemap/MayorLeaderboard.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "net/TimeManager.h"

namespace QFN {
namespace {

// The player's entry can be in the table as a submitted or as an unsubmitted score; both count as
// the player.
bool IsOwn(PlayerItemType type) {
    return type == PlayerItemType::OwnSubmitted || type == PlayerItemType::OwnUnsubmitted;
}

}  // namespace

// A row

void MayorEventLeaderboardItemView::Describe(TypeBuilder<MayorEventLeaderboardItemView>& type) {
    type.Extends<EventLeaderboardItemView>();
    QFN_MEMBERS(_slider, _minSliderValue, MaxScore);
}

float MayorEventLeaderboardItemView::BarValue(float minSliderValue, int score, int maxScore) {
    // A table whose leaders have no score yet shows every bar at its least.
    if (maxScore <= 0) return minSliderValue;
    // Cast before dividing, since integer division would give 0 for everyone below the leader.
    // With a minimum of 0.3, a score of 50 against 100 gives 0.3 + 0.7 * 0.5 = 0.65. The clamp
    // keeps a score above the reference at a full bar and a negative one at the minimum.
    const float share = std::clamp(static_cast<float>(score) / static_cast<float>(maxScore), 0.0f, 1.0f);
    return minSliderValue + (1 - minSliderValue) * share;
}

// MaxScore has to be set before this is called. The count-up calls it for each value, so the bar
// grows together with the number.
void MayorEventLeaderboardItemView::SetScore(int score) {
    EventLeaderboardItemView::SetScore(score);
    if (_slider) _slider->SetValue(BarValue(_minSliderValue, score, MaxScore));
}

// Which entries fill the rows

MayorRowsPlan MayorRowsPlan::Make(const EventLeaderboardRows& items, int topRows) {
    MayorRowsPlan plan;
    int reference = 0;
    bool ownInTop = false;
    // Shared by both loops: the second goes on where the first stopped, so no entry fills two
    // rows. If the entries run out in the first loop, there is no extra row.
    size_t next = 0;
    for (; next < items.size() && static_cast<int>(plan.top.size()) < topRows; ++next) {
        const PlayerEventLeaderboardItem* entry = PlayerRowAt(items, static_cast<int>(next));
        if (!entry) continue;
        // The first score of at least 1 becomes the reference and then stays. In a table sorted
        // from the highest score down that is the leader's, and if all scores are 0 it remains 0
        // and the bars stay at their minimum.
        if (reference < 1) reference = entry->Score;
        plan.top.push_back({static_cast<int>(next), reference});
        ownInTop = ownInTop || IsOwn(entry->Type);
    }
    for (; next < items.size(); ++next) {
        const PlayerEventLeaderboardItem* entry = PlayerRowAt(items, static_cast<int>(next));
        if (!entry) continue;
        // With five player entries and three top rows the scan starts at index 3. If the player is
        // at index 4, that entry is taken. If the player is at index 1, index 3 is taken, being
        // second to last (3 + 2 == 5), whether or not it is a friend. In longer tables a friend
        // found earlier wins.
        const bool secondToLast = next + 2 == items.size();
        const bool wanted = ownInTop ? entry->Type == PlayerItemType::Friend || secondToLast : IsOwn(entry->Type);
        if (!wanted) continue;
        plan.last = Row{static_cast<int>(next), reference};
        break;
    }
    return plan;
}

// The members

void MayorEventLeaderboardItemsView::Describe(TypeBuilder<MayorEventLeaderboardItemsView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_loadingIndicator, _playerViews, _lastPlayerView, _animationDuration);
}

// Has to run before rows are filled, because SetupPlayer uses the common view data without a null
// test.
void MayorEventLeaderboardItemsView::Init(IContext& context) {
    _commonViewData = std::make_unique<EventLeaderboardCommonViewData>(context);
    context.Inject(_eventDispatcher);
    _gameEventManager = context.TryResolve<IGameEventManager>();
}

// Unlinked rows are left out, so positions in this list need not match those in _playerViews.
std::vector<MayorEventLeaderboardItemView*> MayorEventLeaderboardItemsView::AllRows() const {
    std::vector<MayorEventLeaderboardItemView*> rows;
    for (MayorEventLeaderboardItemView* row : _playerViews)
        if (row) rows.push_back(row);
    if (_lastPlayerView) rows.push_back(_lastPlayerView.Get());
    return rows;
}

void MayorEventLeaderboardItemsView::HideAll() {
    for (MayorEventLeaderboardItemView* row : AllRows()) row->GetNode().SetActive(false);
}

void MayorEventLeaderboardItemsView::Refresh(const EventLeaderboardViewModel& viewModel,
                                             std::function<void(League)> dataLoadedCallback,
                                             RewardPressed showRewardButtonPressed,
                                             std::function<void(std::function<void()>)>) {
    _showRewardButtonPressed = std::move(showRewardButtonPressed);
    _eventUid = viewModel.EventUid;
    _onLeagueRefreshedCallback = std::move(dataLoadedCallback);
    if (_commonViewData) _commonViewData->Refresh(viewModel, 0.5f);
    // The rows are reused, so references from the previous table could point at a row that now
    // shows somebody else.
    _playerListItemViewSubmitted = nullptr;
    _playerListItemViewUnsubmitted = nullptr;
    HideAll();
    SetActiveSafe(_loadingIndicator, true);
    if (viewModel.ItemsFetchMethod)
        viewModel.ItemsFetchMethod(false, Bind(this, &MayorEventLeaderboardItemsView::OnFetchingDone));
}

// The rows are filled before the event and the callback go out, so listeners find the finished
// table.
void MayorEventLeaderboardItemsView::OnFetchingDone(const EventLeaderboardRows& items, League currentLeague) {
    _leaderboardItems = items;
    UpdatePlayers();
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(EventLeaderboardIntroComplete());
    if (_onLeagueRefreshedCallback) _onLeagueRefreshedCallback(currentLeague);
}

void MayorEventLeaderboardItemsView::UpdatePlayers() {
    // A count-up still running would go on writing old scores into rows that are being filled
    // again.
    _animationSequence.Kill();
    _animationSequence = {};
    // A stack, because rows are set up from the top down but should count from the bottom up:
    // pushed as first, second, extra, they play as extra, second, first.
    std::stack<Tween> tweens;
    const MayorRowsPlan plan = MayorRowsPlan::Make(_leaderboardItems, static_cast<int>(_playerViews.size()));
    // The plan holds at most as many top entries as there are row slots, so the index is valid.
    // Top rows that get no entry are not touched here; they stay hidden only because HideAll ran
    // beforehand.
    for (size_t i = 0; i < plan.top.size(); ++i) {
        MayorEventLeaderboardItemView* row = _playerViews[i];
        if (!row) continue;
        // Set before SetupPlayer, which may already draw the bar.
        row->MaxScore = plan.top[i].maxScore;
        SetupPlayer(*row, *PlayerRowAt(_leaderboardItems, plan.top[i].entry), tweens);
    }
    if (_lastPlayerView) {
        if (plan.last) {
            _lastPlayerView->MaxScore = plan.last->maxScore;
            SetupPlayer(*_lastPlayerView, *PlayerRowAt(_leaderboardItems, plan.last->entry), tweens);
        } else {
            _lastPlayerView->GetNode().SetActive(false);
        }
    }
    if (tweens.empty()) return;
    _animationSequence = Tweens::Sequence(this);
    for (; !tweens.empty(); tweens.pop()) _animationSequence.Append(tweens.top());
}

void MayorEventLeaderboardItemsView::SetupPlayer(MayorEventLeaderboardItemView& row,
                                                 const PlayerEventLeaderboardItem& entry, std::stack<Tween>& tweens) {
    row.SetRewardButtonCallback(_showRewardButtonPressed);
    row.Setup(entry, *_commonViewData);
    // Without a manager the seen score equals the current one and nothing is animated. A negative
    // stored value is raised to 0, so the row counts up from 0.
    const int seen =
        _gameEventManager ? std::max(0, _gameEventManager->GetLastScoreSeenFor(_eventUid, entry.Uid)) : entry.Score;
    if (seen != entry.Score) {
        // If 40 was seen and the score is now 65, the row shows 40 until its turn in the sequence
        // and then counts to 65. Without this line it would show 65 while waiting and then jump
        // back.
        row.SetScore(seen);
        Ref<MayorEventLeaderboardItemView> target = &row;
        tweens.push(Tweens::Value(&row, seen, entry.Score, _animationDuration, [target](int shown) {
                        if (target) target->SetScore(shown);
                    }).SetEase(Ease::Linear));
    }
    // SetShownValues reads these two references later to know which row is the player's.
    TrackOwnRowView(row, entry.Type, _playerListItemViewSubmitted, _playerListItemViewUnsubmitted);
    row.GetNode().SetActive(true);
    SetActiveSafe(_loadingIndicator, false);
}

void MayorEventLeaderboardItemsView::HandleContentChangeStarted() {
    SetActiveSafe(_loadingIndicator, true);
    HideAll();
    _leaderboardItems.clear();
}

void MayorEventLeaderboardItemsView::HandleContentChangeEnded(const EventLeaderboardRows& items) {
    _leaderboardItems = items;
    // Works on the stored copy and has to come before UpdatePlayers, which plans the rows from
    // that copy.
    TakeSubmittedTable(_gameEventManager, _eventUid, _leaderboardItems);
    UpdatePlayers();
}

// The rank is stored only when the player has a submitted row and the event has not ended.
void MayorEventLeaderboardItemsView::SetShownValues() {
    if (!_gameEventManager ||
        !KeepShownScore(*_gameEventManager, _eventUid, _playerListItemViewSubmitted, _playerListItemViewUnsubmitted))
        return;
    // Kept, so the event is a competition that is still there.
    if (_playerListItemViewSubmitted &&
        _gameEventManager->FindGameEventByUid(_eventUid)->Status() != GameEventStatus::Ended)
        _gameEventManager->SetLastRankShown(_eventUid, _playerListItemViewSubmitted->Rank());
}

void MayorEventLeaderboardItemsView::Clear() {
    _animationSequence.Kill();
    _animationSequence = {};
    _showRewardButtonPressed = nullptr;
    _onLeagueRefreshedCallback = nullptr;
    // Stores the score of each player entry in the table, not just of those in rows. It has to
    // happen before the event id and the entries are cleared below, as it reads both. A score of
    // 65 stored here makes a later 80 count up from 65.
    if (_gameEventManager)
        for (size_t i = 0; i < _leaderboardItems.size(); ++i)
            if (const PlayerEventLeaderboardItem* entry = PlayerRowAt(_leaderboardItems, static_cast<int>(i)))
                _gameEventManager->SetLastScoreSeenFor(_eventUid, entry->Uid, entry->Score);
    _eventUid.clear();
    _leaderboardItems.clear();
    HideAll();
}

// The pop-up's view

void MayorLeaderboardViewPresenter::Describe(TypeBuilder<MayorLeaderboardViewPresenter>& type) {
    type.Extends<EventLeaderboardViewPresenter>();
    QFN_MEMBERS(_bgImage, _eventName, _infoButton, _fennecSpine, _membersView);
    // The mayor's table is short and fixed, has no leagues, and shows no score to submit.
    type.Optional({"_currentScoreTexts", "_headerPanels", "_scrollView"});
}

IEventLeaderboardMembersView* MayorLeaderboardViewPresenter::EventLeaderboardMembersView() const {
    return _membersView.Get();
}

void MayorLeaderboardViewPresenter::OnContextInitialized(IContext& context) {
    EventLeaderboardViewPresenter::OnContextInitialized(context);
    context.Inject(_timeManager, _playerManager);
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    ReplaceOnClick(_infoButton, this, &MayorLeaderboardViewPresenter::InfoButtonHandler);
    AddButton(*_infoButton);
    _fennecSpine->Init(_gameEventResourceManager);
}

// The base class goes first, so that hiding the central button of an ended event has the last
// word.
void MayorLeaderboardViewPresenter::EnableButtons() {
    EventLeaderboardViewPresenter::EnableButtons();
    if (_isEnded)
        if (Button* okay = CentralOkayButton()) okay->GetNode().SetActive(false);
}

void MayorLeaderboardViewPresenter::Refresh(const EventLeaderboardViewModel& viewModel) {
    // Set before the base class refreshes, so that an EnableButtons call made along the way
    // already sees the new state.
    _isEnded = viewModel.IsEnded;
    EventLeaderboardViewPresenter::Refresh(viewModel);
    const std::string& uid = viewModel.EventUid;
    if (_gameEventResourceManager) {
        if (const auto settings = _gameEventResourceManager->GetSettings(uid)) ApplyPalette(settings->Palette.Get());
        // The picture is replaced only if the event supplies one; otherwise the present one stays.
        if (auto background = _gameEventResourceManager->GetSprite(uid, "modal_background"))
            _bgImage->sprite = std::move(background);
    }
    _eventName->SetText(viewModel.EventDescription);
    _fennecSpine->Refresh(uid, "fennec_info");
    // Each refresh counts as an interaction with the event. HasPlayer is asked first, since
    // Player() is used without any further test.
    if (_playerManager && _timeManager && _playerManager->HasPlayer())
        _playerManager->Player().UpdateLastInteractionTimestamp(uid, _timeManager->CurrentTimeStamp());
}

}  // namespace QFN
