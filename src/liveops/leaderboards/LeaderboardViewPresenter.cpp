/*
 * Drives the leaderboard pop-up's tabs, scroll list, pinned own row and weekly countdown. A tap on
 * a tab only raises TabCategorySelected; the board changes when ShowCategory is called with the
 * rows. That call stores the category first, refreshes tabs and badges, copies the rows and
 * refills the list. As the list spawns items, ItemSpawnedHandler fills them through SetupRow and
 * also fills the pinned copies when the own row appears. OnContextInitialized has to run before
 * any of this, since it links the services and subscribes to the list's events.
 */
#include "liveops/leaderboards/LeaderboardViewPresenter.h"

#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "hud/Notifiers.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/leaderboards/LeaderboardNotifier.h"
#include "liveops/leaderboards/RankUiItem.h"
#include "liveops/leaderboards/WeeklyLeaderboardRewardsManager.h"
#include "rpc/TeamMessages.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollAnimaionController.h"
#include "ui/widgets/list/LoopScrollSnappedItemVisibilitySwitcher.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {
namespace {

// The weekly board lists players, so it counts as a player board here and is told apart by its own
// check where that matters.
bool ShowsTeams(LeaderboardFilter category) {
    return category == LeaderboardFilter::TeamsWorld || category == LeaderboardFilter::TeamsCountry;
}

}  // namespace

void LeaderboardViewPresenter::Describe(TypeBuilder<LeaderboardViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_teamsTab, _playersTab, _weeklyTab, _worldTab, _countryTab, _subTabsHolder, _teamsNotifier,
                _playersNotifier, _weeklyNotifier, _worldNotifier, _countryNotifier, _playerRowTemplate,
                _teamRowTemplate, _listSizeOffsetWithSubTabs, _listSizeOffsetWithoutSubTabs, _loopScroll,
                _loopScrollAnimator, _snappedItemSwitcher, _weeklyCountdown, _rewardInfoController, _weeklyTimerHolder,
                _emptyBoardHint, _otherRowMovedSound, _ownRowScaleUpSound, _ownRowScaleBackSound, InvokeDebugAnimation);
    // These strings repeat field names, so renaming either field means changing its name here too.
    // The code checks both fields for null before use.
    type.Optional({"_weeklyTimerHolder", "_emptyBoardHint"});
    // The names match the defaults of the three sound fields in the header; a new default there
    // needs its name here.
    type.NeedsSounds({"ScrollTick", "LevelSuccessPopupAppearing", "GenericBurst"});
}

void LeaderboardViewPresenter::OnContextInitialized(IContext& context) {
    ICoroutineExecutor* executor = context.Link<ICoroutineExecutor>().Get();
    // Captures the executor pointer by value and hands it to the tab before the tap callback is
    // set.
    const auto setupTab = [executor](LeaderboardCatButton& tab, std::function<void()> onTap) {
        tab.Init(executor);
        tab.SetCallback(std::move(onTap));
    };
    // The top tabs read the remembered sub-category when tapped.
    setupTab(_teamsTab, [this] { OnTab(_lastTeamsCategory, _lastTeamsCategory, false); });
    // The category is read from the member at the tap, not now, so the tab reopens whichever of
    // the world and country boards was shown last.
    setupTab(_playersTab, [this] { OnTab(_lastPlayersCategory, _lastPlayersCategory, false); });
    setupTab(_weeklyTab, [this] { OnTab(LeaderboardFilter::PlayersWeekly, LeaderboardFilter::PlayersWeekly, false); });
    // Both kinds are passed because the tab cannot know which will be shown; OnTab picks one at
    // the tap.
    setupTab(_worldTab, [this] { OnTab(LeaderboardFilter::TeamsWorld, LeaderboardFilter::PlayersWorld, true); });
    setupTab(_countryTab, [this] { OnTab(LeaderboardFilter::TeamsCountry, LeaderboardFilter::PlayersCountry, true); });

    _weeklyRewardsManager = context.Link<WeeklyLeaderboardRewardsManager>();
    context.Inject(_levelsOrderingManager, _leaderboardManager, _notifierAggregator, _accountManager);
    _flagsLoader = context.Link<FlagsLoader>();
    // Each handler is removed before it is added, so running this again does not leave it
    // subscribed twice.
    _loopScroll->onItemSpawnedEvent.Remove(this, &LeaderboardViewPresenter::ItemSpawnedHandler);
    _loopScroll->onItemSpawnedEvent.Add(this, &LeaderboardViewPresenter::ItemSpawnedHandler);
    _loopScroll->onItemReleasedEvent.Remove(this, &LeaderboardViewPresenter::ItemReleasedHandler);
    _loopScroll->onItemReleasedEvent.Add(this, &LeaderboardViewPresenter::ItemReleasedHandler);
    _loopScroll->onDragStarted.Remove(this, &LeaderboardViewPresenter::HideRewardInfo);
    _loopScroll->onDragStarted.Add(this, &LeaderboardViewPresenter::HideRewardInfo);
    _rewardInfoController->InitWithContext(context);

    // The world and country badges are not attached here, because their counters depend on whether
    // teams or players are shown. RefreshCategoryView attaches them.
    _teamsNotifier->Init(_notifierAggregator->GetNotifierByType(NotifierType::TeamsLeaderboardsNotifier));
    _playersNotifier->Init(_notifierAggregator->GetNotifierByType(NotifierType::PlayerLeaderboardsNotifier));
    _weeklyNotifier->Init(_notifierAggregator->GetNotifierByType(NotifierType::WeeklyLeaderboardsNotifier));
}

/// A top tab raises its own category; World and Country follow the kind shown, and do nothing on the weekly board.
void LeaderboardViewPresenter::OnTab(LeaderboardFilter teams, LeaderboardFilter players, bool isSubTab) {
    // Taps made while input is locked are dropped, not replayed after the unlock.
    if (_inputLocked) return;
    if (isSubTab && _currentCategory == LeaderboardFilter::PlayersWeekly) return;
    // A top tab passes the same category twice, so either choice gives it. For a sub-tab the kind
    // shown decides: World tapped over PlayersCountry raises PlayersWorld, and over TeamsCountry
    // it raises TeamsWorld.
    const bool teamsShown = isSubTab ? IsTeams() : ShowsTeams(teams);
    TabCategorySelected(teamsShown ? teams : players);
}

void LeaderboardViewPresenter::OnHide() { HideRewardInfo(); }

void LeaderboardViewPresenter::HideRewardInfo() { _rewardInfoController->HideRewardInfo(); }

bool LeaderboardViewPresenter::IsTeams() const { return ShowsTeams(_currentCategory); }

Prefab LeaderboardViewPresenter::RowTemplate() const { return IsTeams() ? _teamRowTemplate : _playerRowTemplate; }

void LeaderboardViewPresenter::ShowCategory(LeaderboardFilter category, const FilteredScoresData& data, bool clear) {
    // Set before the list is filled, because RowTemplate, IsTeams and SetupRow all read it. Set
    // later, a team board would be filled with the rows of the previous kind.
    _currentCategory = category;
    RefreshCategoryView(category);
    // This is a copy, so later changes to the caller's data reach the list only with the next
    // ShowCategory.
    _scoresInfo = data.GetScores();
    if (_emptyBoardHint) _emptyBoardHint->SetActive(_scoresInfo.empty());
    FillScrollList(clear);
    // Stops a scroll still running from the previous board from carrying on through the new rows.
    _loopScroll->SetVelocity(0);
}

void LeaderboardViewPresenter::RefreshCategoryView(LeaderboardFilter category) {
    HideRewardInfo();
    const bool weekly = category == LeaderboardFilter::PlayersWeekly;
    const bool teams = ShowsTeams(category);
    if (category == LeaderboardFilter::TeamsWorld || category == LeaderboardFilter::PlayersWorld) {
        _worldTab.SetStatus(true);
        _countryTab.SetStatus(false);
    } else if (category == LeaderboardFilter::TeamsCountry || category == LeaderboardFilter::PlayersCountry) {
        _worldTab.SetStatus(false);
        _countryTab.SetStatus(true);
    } else if (!weekly) {
        // Only a value outside the five categories gets here. The weekly board passes by with the
        // World and Country tabs left as they were, since they are hidden below.
        throw std::out_of_range(fmt::format("category: {} is no leaderboard", ToUnderlying(category)));
    }
    // The weekly board is not remembered in either field. After PlayersWorld and then the weekly
    // board, the Players tab opens PlayersWorld again.
    if (teams) _lastTeamsCategory = category;
    if (category == LeaderboardFilter::PlayersWorld || category == LeaderboardFilter::PlayersCountry)
        _lastPlayersCategory = category;

    _loopScroll->GetNode().SetSizeDelta(weekly ? _listSizeOffsetWithoutSubTabs : _listSizeOffsetWithSubTabs);
    _teamsTab.SetStatus(teams);
    _playersTab.SetStatus(!teams && !weekly);
    _weeklyTab.SetStatus(weekly);
    for (Node* holder : _subTabsHolder) holder->SetActive(!weekly);
    // Even on the weekly board the timer needs a running weekly event; without one there is no end
    // time to show.
    if (_weeklyTimerHolder) _weeklyTimerHolder->SetActive(weekly && _leaderboardManager->GetEventLeaderBoard());
    // The weekly board has no world or country version, so the two sub-tab badges keep their last
    // counters behind the hidden tabs.
    if (weekly) return;
    using Kind = LeaderboardNotifierType;
    _worldNotifier->Init(_notifierAggregator->GetLeaderboardNotifier(teams ? Kind::TeamsWorld : Kind::PlayersWorld));
    _countryNotifier->Init(
        _notifierAggregator->GetLeaderboardNotifier(teams ? Kind::TeamsCountry : Kind::PlayersCountry));
}

void LeaderboardViewPresenter::FillScrollList(bool clear) {
    if (clear) {
        _loopScroll->ClearAllVisibleListItems();
        _loopScroll->contentModel.clear();
        _snappedItemSwitcher->Clear();
        // Forgets the old board's own row, whose index means nothing in the new rows.
        _playerItemIndex = -1;
    }
    // The pinned copies must be the same kind of row as the list's, because SetupRow chooses what
    // to fill by the item's type.
    _snappedItemSwitcher->SetPrefab(RowTemplate());

    if (!IsTeams()) {
        // Player boards, the weekly one included, find the own row by the profile's uid; team
        // boards use the current team's uid. -1 means that the player or team is not on the board.
        const std::string& uid = _accountManager->Profile().Uid();
        const auto own = std::ranges::find(_scoresInfo, uid, &LeaderboardScore::Uid);
        _playerItemIndex = own == _scoresInfo.end() ? -1 : static_cast<int>(own - _scoresInfo.begin());
    } else if (const auto team = _accountManager->Profile().CurrentTeam) {
        const auto own = std::ranges::find(_scoresInfo, std::string(team->TeamUid), &LeaderboardScore::Uid);
        _playerItemIndex = own == _scoresInfo.end() ? -1 : static_cast<int>(own - _scoresInfo.begin());
    }

    _loopScroll->contentModel.clear();
    // Each entry pairs a row with the template it is built from. The row must go in as a
    // LeaderboardScore, the exact type that ItemSpawnedHandler casts to.
    for (const LeaderboardScore& score : _scoresInfo) _loopScroll->contentModel.push_back({score, RowTemplate()});
    _loopScroll->RefreshVisibleLayout();
    _loopScroll->ReinitializeVisibleListItems();
    _loopScroll->RefreshVisibleListItemsAndLayout();
    // The own row may lie outside the visible part, and the pinned copies are filled only when
    // that row spawns. Forcing the spawn fills them without waiting for a scroll.
    if (_playerItemIndex >= 0) _loopScroll->ForceSpawnItem(_playerItemIndex, false);
    // Left to the next frame, so that the thresholds are worked out after the layout calls above
    // and not in the middle of the refill.
    CallNextFrame(this, [this] { _snappedItemSwitcher->RecalculateContentPositionThresholds(); });
}

void LeaderboardViewPresenter::ItemSpawnedHandler(LoopScrollListItem& item, const std::any& model, int index) {
    const auto* score = std::any_cast<LeaderboardScore>(&model);
    // An exact type match is needed; a model of another type gives null and its item is left
    // untouched.
    if (!score) return;
    if (index == _playerItemIndex) {
        // Comes before the loop, which reads the pinned instances of this target. Either instance
        // may be null, and the loop then skips it.
        _snappedItemSwitcher->SetTargetListItemsIndex(index, true, true);
        for (Node* copy :
             {_snappedItemSwitcher->topSnappedItemInstance(), _snappedItemSwitcher->bottomSnappedItemInstance()}) {
            if (!copy) continue;
            if (auto* row = copy->Get<LoopScrollListItem>()) SetupRow(*row, *score, true);
        }
    }
    SetupRow(item, *score);
}

void LeaderboardViewPresenter::SetupRow(LoopScrollListItem& item, const LeaderboardScore& score, bool pinnedCopy) {
    // The item's own type decides how it is filled. Player rows also take the weekly flag and
    // rewards, while team rows need only the score and the flags.
    if (auto* player = dynamic_cast<RankUiItem*>(&item)) {
        player->Init(score, *Localization, *_levelsOrderingManager, GenericResourceProvider->GetGenericAtlas(),
                     _currentCategory == LeaderboardFilter::PlayersWeekly, _weeklyRewardsManager.Get(),
                     pinnedCopy ? nullptr : _snappedItemSwitcher.Get());
        // An item can be filled again without a release in between, as a pinned copy is when the
        // own row respawns. Without the removal, one tap would then run the handler twice.
        player->RewardButtonClicked.Remove(this, &LeaderboardViewPresenter::RewardButtonHandler);
        player->RewardButtonClicked.Add(this, &LeaderboardViewPresenter::RewardButtonHandler);
    } else if (auto* team = dynamic_cast<TeamLeaderboardItem*>(&item)) {
        team->Init(score, _flagsLoader.Get());
    }
}

void LeaderboardViewPresenter::ItemReleasedHandler(LoopScrollListItem& item) {
    // Undoes the subscription made in SetupRow, so a released row no longer calls this view. Team
    // rows have none to undo.
    if (auto* player = dynamic_cast<RankUiItem*>(&item))
        player->RewardButtonClicked.Remove(this, &LeaderboardViewPresenter::RewardButtonHandler);
}

void LeaderboardViewPresenter::RewardButtonHandler(const std::string& uid, Vec3 position) {
    // The own reward comes from a separate call, not from the lookup by uid. When there is no
    // reward, the tap shows nothing.
    const auto reward = uid == _accountManager->Profile().Uid() ? _weeklyRewardsManager->GetBestOwnReward()
                                                                : _weeklyRewardsManager->GetBestRewardFor(uid);
    if (reward) _rewardInfoController->ShowHideRewardButtonPressed(*reward, position);
}

void LeaderboardViewPresenter::ShowDeltaAnimated(const FilteredScoresData& data, int animatedDelta,
                                                 std::function<void()> completedCallback) {
    const int own = data.OwnIndex();
    // The callback still runs when there is nothing to animate, so a caller waiting for the move
    // can go on.
    if (own < 0 || !_loopScroll->GetNode().IsActiveInTree()) {
        if (completedCallback) completedCallback();
        return;
    }
    // Gives null for a missing item or a team row. The steps below then play their sound but leave
    // the row alone.
    const auto rowOf = [](LoopScrollListItem* item) { return item ? dynamic_cast<RankUiItem*>(item) : nullptr; };
    _loopScrollAnimator->AnimatedMoveItemHighlightedWithAutofocus(
        own, own - animatedDelta,
        Bind(this,
             [this, animatedDelta, rowOf](LoopScrollListItem* item) {
                 if (RankUiItem* row = rowOf(item)) row->DecrementPositionInstant(animatedDelta);
                 AudioProxy::PlaySound(_ownRowScaleUpSound);
             }),
        Bind(this,
             [this, rowOf](LoopScrollListItem* item) {
                 if (RankUiItem* row = rowOf(item)) row->SetPlayRankProgressFx(true);
                 AudioProxy::PlaySound(_ownRowScaleBackSound);
             }),
        Bind(this, [this](LoopScrollListItem*) { AudioProxy::PlaySound(_otherRowMovedSound); }),
        Bind(this, [completedCallback] {
            if (completedCallback) completedCallback();
        }));
}

void LeaderboardViewPresenter::FocusOnListItem(int listItemIndex) {
    // The list scrolls by a normalized position, so the row index is converted first.
    _loopScroll->SetContentNormalizedPosition(_loopScroll->CalcNormalizedItemPosition(listItemIndex));
}

void LeaderboardViewPresenter::SetSnappingEnabled(bool isSnappingEnabled) {
    _snappedItemSwitcher->isPaused = !isSnappingEnabled;
}

/// Without a weekly tournament there is nothing to count down, and the countdown stays hidden.
void LeaderboardViewPresenter::SetupTimerView(bool weeklyLeaderBoardsEnded) {
    // Checked first, because the finished state needs no event, and a finished week may have none
    // left.
    if (weeklyLeaderBoardsEnded) return _weeklyCountdown->SetAsFinished(*Localization);
    CompetitionGameEvent* weekly = _leaderboardManager->GetEventLeaderBoard();
    if (!weekly || !_weeklyCountdown) return;
    // The uid is captured instead of the event pointer, since the event may be gone or replaced
    // while the countdown runs. The lookup below then finds no match and yields a zero time, not
    // the time of another week's event.
    const std::string uid = weekly->Uid();
    _weeklyCountdown->Init(*Localization, this, [this, uid](const std::string&) {
        const CompetitionGameEvent* event = _leaderboardManager->GetEventLeaderBoard();
        return event && event->Uid() == uid ? event->GetTimeLeft() : TimeSpan{};
    });
}

void LeaderboardViewPresenter::InvokeDebugAnimation() {
    // Does nothing until SetupDebugAnimationCallback has supplied a callback.
    if (_debugCallback) _debugCallback();
}

}  // namespace QFN
