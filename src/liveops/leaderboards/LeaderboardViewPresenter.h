// The leaderboard pop-up's view: the tabs of the five boards, the list of rows with the player's own pinned, and the
// weekly countdown.
#pragma once

#include <functional>

#include "account/player/LeaderboardFilter.h"
#include "assets/pools/Prefab.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "liveops/leaderboards/LeaderboardCatButton.h"
#include "liveops/leaderboards/LeaderboardScores.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class BaseNotifierWidget;
class ClockCountdownText;
class FlagsLoader;
class IAccountManager;
class ILeaderboardManager;
class LevelsOrderingManager;
class LoopScroll;
class LoopScrollAnimaionController;
class LoopScrollListItem;
class LoopScrollSnappedItemVisibilitySwitcher;
class NotifierAggregator;
class RankUiItem;
class RewardInfoController;
class Template;
class WeeklyLeaderboardRewardsManager;

/// What the controller asks of the view.
class ILeaderboardViewPresenter : public ModalsViewPresenter {
public:
    // Raised with the category a tap asks for, before anything on screen changes. The listener has
    // to answer with ShowCategory, or the old board stays.
    Signal<LeaderboardFilter> TabCategorySelected;

    // True marks the countdown as finished; false starts it from the current weekly event, if
    // there is one.
    virtual void SetupTimerView(bool weeklyLeaderBoardsEnded) = 0;
    // With `clear`, the visible items and the pinned rows are dropped before the refill; without
    // it, the list is refreshed from the new rows while its items stay. The rows are replaced in
    // both cases.
    virtual void ShowCategory(LeaderboardFilter category, const FilteredScoresData& filteredScoresData, bool clear) = 0;
    /// Moves the own row up by the delta, and calls back when it has arrived, or at once when the list is hidden.
    virtual void ShowDeltaAnimated(const FilteredScoresData& filteredScoresData, int animatedDelta,
                                   std::function<void()> completedCallback) = 0;
    // The index counts the rows in the order last given to ShowCategory.
    virtual void FocusOnListItem(int listItemIndex) = 0;
    // Blocks the tabs only; scrolling and the reward buttons do not check it.
    virtual void SetInputLocked(bool isLocked) = 0;
    // False pauses the pinning of the own row, and true resumes it.
    virtual void SetSnappingEnabled(bool isSnappingEnabled) = 0;
    virtual void SetupDebugAnimationCallback(std::function<void()> debugCallback) = 0;
};

class LeaderboardViewPresenter : public ILeaderboardViewPresenter {
public:
    static void Describe(TypeBuilder<LeaderboardViewPresenter>& type);

    void SetupTimerView(bool weeklyLeaderBoardsEnded) override;
    void ShowCategory(LeaderboardFilter category, const FilteredScoresData& filteredScoresData, bool clear) override;
    void ShowDeltaAnimated(const FilteredScoresData& filteredScoresData, int animatedDelta,
                           std::function<void()> completedCallback) override;
    void FocusOnListItem(int listItemIndex) override;
    void SetInputLocked(bool isLocked) override { _inputLocked = isLocked; }
    void SetSnappingEnabled(bool isSnappingEnabled) override;
    // A later call replaces the earlier callback, and an empty one turns the debug action off.
    void SetupDebugAnimationCallback(std::function<void()> debugCallback) override {
        _debugCallback = std::move(debugCallback);
    }
    void InvokeDebugAnimation();

    /// The rows shown.
    [[nodiscard]] const std::vector<LeaderboardScore>& ShownRows() const { return _scoresInfo; }
    // Before the first ShowCategory this is PlayersCountry with no rows, so it does not prove that
    // a board is on screen.
    [[nodiscard]] LeaderboardFilter ShownCategory() const { return _currentCategory; }

private:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

    // `teams` and `players` are the categories to raise for either kind; a top tab passes the same
    // one twice.
    void OnTab(LeaderboardFilter teams, LeaderboardFilter players, bool isSubTab);
    void HideRewardInfo();
    void RefreshCategoryView(LeaderboardFilter category);
    void FillScrollList(bool clear);
    // `index` is the row's place in _scoresInfo, which is how the own row is recognised.
    void ItemSpawnedHandler(LoopScrollListItem& item, const std::any& model, int index);
    void ItemReleasedHandler(LoopScrollListItem& item);
    /// A pinned copy is set up as a row that the list does not hold, with no switcher.
    void SetupRow(LoopScrollListItem& item, const LeaderboardScore& score, bool pinnedCopy = false);
    // `position` is where the reward bubble is shown.
    void RewardButtonHandler(const std::string& uid, Vec3 position);
    [[nodiscard]] bool IsTeams() const;
    [[nodiscard]] Prefab RowTemplate() const;

    LeaderboardCatButton _teamsTab, _playersTab, _weeklyTab, _worldTab, _countryTab;
    // Hidden as a group on the weekly board, which has no world or country version.
    std::vector<Ref<Node>> _subTabsHolder;
    // The first three keep one counter for the view's life; the world and country ones are
    // attached anew when a board other than the weekly one is shown.
    Ref<BaseNotifierWidget> _teamsNotifier, _playersNotifier, _weeklyNotifier, _worldNotifier, _countryNotifier;
    Asset<Template> _playerRowTemplate, _teamRowTemplate;
    // The two sizes differ only in the second component, which is 105 less while the World and
    // Country tabs are shown.
    Vec2 _listSizeOffsetWithSubTabs{0, -105};
    Vec2 _listSizeOffsetWithoutSubTabs{0, 0};
    Ref<LoopScroll> _loopScroll;
    Ref<LoopScrollAnimaionController> _loopScrollAnimator;
    Ref<LoopScrollSnappedItemVisibilitySwitcher> _snappedItemSwitcher;
    Ref<ClockCountdownText> _weeklyCountdown;
    Ref<RewardInfoController> _rewardInfoController;
    /// Shown only on the weekly board.
    Ref<Node> _weeklyTimerHolder;
    /// Shown over a board that has no row at all.
    Ref<Node> _emptyBoardHint;
    // These defaults are also listed by name in Describe, so change both together.
    std::string _otherRowMovedSound = "ScrollTick";
    std::string _ownRowScaleUpSound = "LevelSuccessPopupAppearing";
    std::string _ownRowScaleBackSound = "GenericBurst";

    LeaderboardFilter _currentCategory = LeaderboardFilter::PlayersCountry;
    // The view's own copy of the rows, in the same order as the list's model, so one index fits
    // both.
    std::vector<LeaderboardScore> _scoresInfo;
    // Index of the player's or team's row in _scoresInfo, or -1 for none. It must be set before
    // items spawn, since ItemSpawnedHandler compares against it.
    int _playerItemIndex = -1;
    // Until a board of the kind has been shown, the Teams tab opens the world board and the
    // Players tab the country board.
    LeaderboardFilter _lastTeamsCategory = LeaderboardFilter::TeamsWorld;
    LeaderboardFilter _lastPlayersCategory = LeaderboardFilter::PlayersCountry;
    bool _inputLocked = false;
    // Empty until set, and checked before it is called.
    std::function<void()> _debugCallback;

    // The services from here on are linked in OnContextInitialized and must not be used before it.
    Service<WeeklyLeaderboardRewardsManager> _weeklyRewardsManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
    Service<ILeaderboardManager> _leaderboardManager;
    Service<NotifierAggregator> _notifierAggregator;
    Service<IAccountManager> _accountManager;
    Service<FlagsLoader> _flagsLoader;
};

}  // namespace QFN
