// The scrolling table of the event leaderboard pop-up, and the opening in which the player's own row climbs to its
// new place.
#pragma once

#include "assets/pools/Prefab.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Routine.h"
#include "liveops/events/ui/popups/EventLeaderboardModal.h"
#include "liveops/events/ui/popups/EventLeaderboardRows.h"

namespace QFN {

class AlphaGroup;
class Animator;
class LoopScroll;
class LoopScrollAnimaionController;
class LoopScrollSnappedItemVisibilitySwitcher;

// Expected order is Init, Refresh, then SetShownValues while the rows still exist, and Clear last.
// A content change replaces the rows in between, with Started before Ended.
class EventLeaderboardScrollView : public Component, public IEventLeaderboardMembersView {
public:
    // Selects the animator that ShowEffect turns on; None shows nothing.
    enum class EffectType { None, Submit, LeagueUp };

    static void Describe(TypeBuilder<EventLeaderboardScrollView>& type);

    void Init(IContext& context) override;
    void Refresh(const EventLeaderboardViewModel& viewModel, std::function<void(League)> dataLoadedCallback,
                 RewardPressed showRewardButtonPressed,
                 std::function<void(std::function<void()>)> dragStartedHandler) override;
    void HandleContentChangeStarted() override;
    void HandleContentChangeEnded(const EventLeaderboardRows& items) override;
    void SetShownValues() override;
    void Clear() override;

    /// -1 for no move. May move the selected own row within the items.
    [[nodiscard]] int GetIntroductionStartIndex(EventLeaderboardRows& items, League currentLeague,
                                                int ownSubmittedItemIndex, int ownUnsubmittedItemIndex);
    [[nodiscard]] float CalculateSmoothMoveDuration(int from, int to) const;
    // The routine ends once it has started a climb and does not wait for the animator, so a row
    // may still be moving when this is false.
    [[nodiscard]] bool IsIntroducing() const { return _introduction.IsRunning(); }
    [[nodiscard]] bool ReadyToSubmitState() const { return _readyToSubmitState; }
    [[nodiscard]] EventLeaderboardItemView* UnsubmittedRowView() const { return _unsubmittedView.Get(); }
    [[nodiscard]] EventLeaderboardItemView* SubmittedRowView() const { return _submittedView.Get(); }
    // Points into _items: null before rows arrive, and no longer valid after
    // HandleContentChangeStarted or Clear resets them.
    [[nodiscard]] const EventLeaderboardRows* Rows() const { return _items ? &*_items : nullptr; }

private:
    void OnFetchingDone(const EventLeaderboardRows& items, League league);
    void ClearScrollRect();
    void UpdateScrollContentModel();
    void OnItemSpawned(LoopScrollListItem& view, const std::any& data, int index);
    void InitItem(LoopScrollListItem& view, const EventLeaderboardItemBase* data);
    void StartIntroduction(int startIndex, int targetIndex, EffectType effect, std::function<void()> onDone);
    // Runs onDone at the end of either branch; after a climb it is the animator's callback that
    // calls it.
    static Routine IntroduceItem(Ref<EventLeaderboardScrollView> self, int startIndex, int targetIndex,
                                 EffectType effect, std::function<void()> onDone);
    void SmoothChangeItemScore(EventLeaderboardItemView* view, int previous, float duration);
    void SmoothChangeItemRank(EventLeaderboardItemView* view, int previousIndex, float duration);
    void TryTransferToSubmittableState(int ownUnsubmittedItemIndex, int ownSubmittedItemIndex);
    void SetSnappedItemsTargetIndex(int index);
    void Subscribe();
    void Unsubscribe();
    void ShowEffect(EffectType effect);
    static void MoveRow(EventLeaderboardRows& items, int from, int to);

    // Indexed by each row's TemplateIndex, so the order of the entries matters.
    std::vector<Asset<Template>> _rowTemplates;
    Ref<LoopScroll> _loopScroll;
    Ref<AlphaGroup> _listCanvas;
    Ref<Node> _loadingIndicator;
    Ref<LoopScrollAnimaionController> _moveAnimator;
    Ref<LoopScrollSnappedItemVisibilitySwitcher> _pinnedRows;
    Ref<Animator> _leagueUpEffect, _submitEffect;
    float _throbScale = 1.05f;
    float _throbDuration = 0.5f;
    int _throbLoops = 3;
    float _submittableRewardAlpha = 0.5f;
    // Ends of the linear mapping in CalculateSmoothMoveDuration: the shortest distance goes with
    // the shortest time, the longest with the longest.
    float _minMoveDistance = 115, _maxMoveDistance = 1300;
    float _minMoveDuration = 0.5f, _maxMoveDuration = 6;

    // Empty until rows arrive and again during a content change. The start of a climb is already
    // applied to this copy, not to the rows that were fetched.
    std::optional<EventLeaderboardRows> _items;
    std::unique_ptr<EventLeaderboardCommonViewData> _commonViewData;
    // Null while the row in question has no spawned view, so users must test them.
    Ref<EventLeaderboardItemView> _submittedView, _unsubmittedView;
    Service<IEventDispatcher> _eventDispatcher;
    Service<ICoroutineExecutor> _coroutineExecutor;
    Service<IGameEventManager> _gameEventManager;
    RoutineHandle _introduction;
    // Score the player last saw for this event, or -1 for none. It sets both the start place of
    // the climb and the start of the score count.
    int _lastScoreShown = -1;
    std::string _eventUid;
    std::function<void(League)> _dataLoadedCallback;
    RewardPressed _showRewardButtonPressed;
    std::function<void(std::function<void()>)> _dragStartedHandler;
    // Kept apart from the view so that InitItem can give the ready look to a row spawned later.
    bool _readyToSubmitState = false;
};

}  // namespace QFN
