/*
 * Fills a looping list with leaderboard rows and plays an opening in which the player's own row
 * moves from its old place to its new one. Refresh hides the list and asks for rows;
 * OnFetchingDone puts the own row back where the last shown score would have placed it, builds the
 * list from that, and starts IntroduceItem. That routine scrolls to the row, reveals the list,
 * then either pulses the row or animates the climb. Rows sit in _items and again in the list's
 * contentModel under the same indices, so the order must change in both together.
 */
#include "liveops/events/ui/popups/EventLeaderboardScrollView.h"

#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "log/BDebug.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollAnimaionController.h"
#include "ui/widgets/list/LoopScrollSnappedItemVisibilitySwitcher.h"

namespace QFN {
namespace {

// Largest int, standing for "no row found". It compares greater than a real index, so MoveRow
// appends the row at the end and the final std::min brings the result back to the last index.
constexpr int NoIndex = 2147483647;

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so InitItem can
// report the bad row itself.
const EventLeaderboardItemBase* RowOf(const std::any& data) {
    if (const auto* row = std::any_cast<EventLeaderboardItemPtr>(&data)) return row->get();
    return nullptr;
}

}  // namespace

void EventLeaderboardScrollView::Describe(TypeBuilder<EventLeaderboardScrollView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rowTemplates, _loopScroll, _listCanvas, _loadingIndicator, _moveAnimator, _pinnedRows, _leagueUpEffect,
                _submitEffect, _throbScale, _throbDuration, _throbLoops, _submittableRewardAlpha, _minMoveDistance,
                _maxMoveDistance, _minMoveDuration, _maxMoveDuration);
    // These two may be left unset, which is why ShowEffect and Clear test them for null before
    // use.
    type.Optional({"_leagueUpEffect", "_submitEffect"});
    type.NeedsSounds({"GameEventProgressBar", "QuestHud_Settle", "GenericBurst"});
}

// Has to run before Refresh: without _commonViewData InitItem returns at once and spawned rows
// stay unfilled.
void EventLeaderboardScrollView::Init(IContext& context) {
    _commonViewData = std::make_unique<EventLeaderboardCommonViewData>(context);
    _eventDispatcher = context.Link<IEventDispatcher>();
    _coroutineExecutor = context.Link<ICoroutineExecutor>();
    _gameEventManager = context.Link<IGameEventManager>();
}

// Stores the callbacks, the event uid and the last shown score before asking for rows, because
// OnFetchingDone reads them. The list stays transparent and ignores input until IntroduceItem has
// scrolled it into place, so the jump to the start position is not seen.
void EventLeaderboardScrollView::Refresh(const EventLeaderboardViewModel& viewModel,
                                         std::function<void(League)> dataLoadedCallback,
                                         RewardPressed showRewardButtonPressed,
                                         std::function<void(std::function<void()>)> dragStartedHandler) {
    _dataLoadedCallback = std::move(dataLoadedCallback);
    _showRewardButtonPressed = std::move(showRewardButtonPressed);
    _dragStartedHandler = std::move(dragStartedHandler);
    _eventUid = viewModel.EventUid;
    _lastScoreShown = _gameEventManager ? _gameEventManager->GetLastScoreShown(_eventUid) : -1;
    if (_commonViewData) _commonViewData->Refresh(viewModel, _submittableRewardAlpha);
    _listCanvas->alpha = 0;
    _listCanvas->interactable = false;
    if (viewModel.ItemsFetchMethod)
        viewModel.ItemsFetchMethod(false, Bind(this, &EventLeaderboardScrollView::OnFetchingDone));
    ClearScrollRect();
    _loadingIndicator->SetActive(true);
}

// The order matters. GetIntroductionStartIndex may reorder _items, so it runs before the content
// model is built from them, and Subscribe comes before the visible items are made so that their
// spawn events reach InitItem. The two indices are taken before that reordering; they name the
// final places and fit _items again once the climb has moved the row back.
void EventLeaderboardScrollView::OnFetchingDone(const EventLeaderboardRows& fetched, League league) {
    _items = fetched;
    const auto [submitted, unsubmitted] = GetIndicies(*_items);
    const int startIndex = GetIntroductionStartIndex(*_items, league, submitted, unsubmitted);
    Subscribe();
    UpdateScrollContentModel();
    _loopScroll->ReinitializeVisibleListItems();
    _loopScroll->RefreshVisibleListItemsAndLayout();
    _introduction.Stop();
    if (_dataLoadedCallback) _dataLoadedCallback(league);
    // A catch-up move takes the own row back from where it was put to where it belongs.
    StartIntroduction(startIndex, unsubmitted >= 0 ? unsubmitted : submitted, EffectType::None,
                      [this, submitted, unsubmitted] {
                          _eventDispatcher->TriggerEvent(EventLeaderboardIntroComplete{});
                          TryTransferToSubmittableState(unsubmitted, submitted);
                          SetSnappedItemsTargetIndex(submitted);
                      });
}

// Takes the row out and puts it in front of the row that stood at `to`, counting `to` before the
// removal. For A B C D, from 0 and to 2, removing A shifts the rest, `to` becomes 1 and the result
// is B A C D. A `to` past the end appends, and a negative one inserts at the front.
void EventLeaderboardScrollView::MoveRow(EventLeaderboardRows& items, int from, int to) {
    EventLeaderboardItemPtr row = items[from];
    items.erase(items.begin() + from);
    if (to > from) --to;
    if (to >= static_cast<int>(items.size()))
        items.push_back(std::move(row));
    else
        items.insert(items.begin() + std::max(to, 0), std::move(row));
}

// Works out where the own row stood at the last shown score, moves it there in `items` and returns
// that index. Take scores 100, 80 (own), 70, 40 in one league with 50 shown last: the first score
// below 50 is at index 3, the row goes from 1 to in front of it, the order becomes 100, 70, 80, 40
// and the result is 2. Returns -1 and leaves `items` alone when there is nothing to climb.
int EventLeaderboardScrollView::GetIntroductionStartIndex(EventLeaderboardRows& items, League currentLeague,
                                                          int ownSubmittedItemIndex, int ownUnsubmittedItemIndex) {
    if (_eventUid.empty()) return -1;
    const auto* competition =
        dynamic_cast<const CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(_eventUid));
    if (!competition) return -1;
    const SpecialCompetitionEventType special = competition->SpecialType();
    int selected = -1;
    // The event's special type decides whether the unsubmitted or the submitted own row climbs.
    // Types not listed leave the index at -1.
    switch (special) {
        case SpecialCompetitionEventType::None: selected = ownUnsubmittedItemIndex; break;
        case SpecialCompetitionEventType::Casual:
        case SpecialCompetitionEventType::SideMap: selected = ownSubmittedItemIndex; break;
        default: break;
    }
    const PlayerEventLeaderboardItem* own = PlayerRowAt(items, selected);
    if (!own) {
        BDebug::LogError(LogCat::General, "Selected item not found for {} {}", _eventUid, ToString(special));
        return -1;
    }
    // With no gain since the last showing there is no climb. The check also keeps the loop below
    // from picking the own row, whose score is now above _lastScoreShown.
    if (_lastScoreShown >= own->Score) return -1;
    int target = NoIndex;
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        const PlayerEventLeaderboardItem* player = PlayerRowAt(items, index);
        if (player && player->League == currentLeague && player->Score < _lastScoreShown) {
            target = index;
            break;
        }
    }
    if (target == selected) return -1;
    MoveRow(items, selected, target);
    // Taking the row out moved the later rows up by one, so its real place is one less than the
    // target found before the move.
    if (target > selected) --target;
    return std::min(target, static_cast<int>(items.size()) - 1);
}

// The tracked views belong to list items being dropped here, so both references go with them.
void EventLeaderboardScrollView::ClearScrollRect() {
    _loopScroll->contentModel.clear();
    _loopScroll->ClearAllVisibleListItems();
    _submittedView = nullptr;
    _unsubmittedView = nullptr;
}

void EventLeaderboardScrollView::UpdateScrollContentModel() {
    _loopScroll->contentModel.clear();
    if (_rowTemplates.empty()) {
        BDebug::LogError(LogCat::General, "Scroll view prefabs list is empty!");
        return;
    }
    if (!_items) return;
    const int count = static_cast<int>(_rowTemplates.size());
    // A row with a missing or bad template index still gets an entry, with an empty prefab.
    // Skipping it would shift the indices after it and break the match between the content model
    // and _items.
    for (const EventLeaderboardItemPtr& row : *_items) {
        const int index = row ? row->TemplateIndex() : -1;
        Prefab prefab;
        if (index >= 0 && index < count)
            prefab = _rowTemplates[index];
        else
            BDebug::LogError(LogCat::General, "Item prefab index '{}' is out of range! [0..{}]", index, count);
        _loopScroll->contentModel.push_back({row, prefab});
    }
    _loopScroll->RefreshVisibleLayout();
}

void EventLeaderboardScrollView::Subscribe() {
    // Rows can be fetched more than once, so old handlers come off first; otherwise one spawn
    // would run InitItem twice.
    Unsubscribe();
    _loopScroll->onItemSpawnedEvent.Add(this, &EventLeaderboardScrollView::OnItemSpawned);
    _loopScroll->onDragStarted.Add(this, [this] {
        if (_dragStartedHandler) _dragStartedHandler(nullptr);
    });
}

void EventLeaderboardScrollView::Unsubscribe() {
    _loopScroll->onItemSpawnedEvent.Remove(this, &EventLeaderboardScrollView::OnItemSpawned);
    // The drag handler is a lambda and cannot be named again for removal, so it is removed by its
    // owner.
    _loopScroll->onDragStarted.RemoveAll(this);
}

void EventLeaderboardScrollView::OnItemSpawned(LoopScrollListItem& view, const std::any& data, int) {
    InitItem(view, RowOf(data));
}

// Shared by spawned list rows and the pinned copies. The view's type decides what data is
// expected: a player view given something else logs an error, while a border view given something
// else is left as it is.
void EventLeaderboardScrollView::InitItem(LoopScrollListItem& view, const EventLeaderboardItemBase* data) {
    if (!_commonViewData) return;
    if (auto* playerView = dynamic_cast<EventLeaderboardItemView*>(&view)) {
        playerView->SetRewardButtonCallback(_showRewardButtonPressed);
        const auto* player = dynamic_cast<const PlayerEventLeaderboardItem*>(data);
        if (!player) {
            BDebug::LogError(LogCat::General,
                             "Invalid type for item of index {}, its current type is {}, "
                             "expected='PlayerEventLeaderboardItem'",
                             view.listIndex, data ? typeid(*data).name() : "null");
            return;
        }
        playerView->Setup(*player, *_commonViewData);
        TrackOwnRowView(*playerView, player->Type, _submittedView, _unsubmittedView);
        // Views are made anew as the list spawns them, so the ready look is applied again from the
        // flag that TryTransferToSubmittableState left.
        if (player->Type == PlayerItemType::OwnUnsubmitted && _readyToSubmitState)
            playerView->ChangeToReadyToSubmitState(*_commonViewData);
    } else if (auto* border = dynamic_cast<EventLeaderboardBorderItemView*>(&view)) {
        if (const auto* row = dynamic_cast<const EventLeaderboardBorderItem*>(data))
            border->Setup(row->NumberOfPlayers, *_commonViewData);
    }
}

void EventLeaderboardScrollView::StartIntroduction(int startIndex, int targetIndex, EffectType effect,
                                                   std::function<void()> onDone) {
    _introduction.Stop();
    Routine routine = IntroduceItem(this, startIndex, targetIndex, effect, std::move(onDone));
    _introduction = _coroutineExecutor ? _coroutineExecutor->StartCoroutine(this, std::move(routine))
                                       : QFN::StartRoutine(this, std::move(routine));
}

// Static, with a Ref to its owner, because the component can be destroyed while the routine waits.
// After each wait `self` has to be tested before it is used.
Routine EventLeaderboardScrollView::IntroduceItem(Ref<EventLeaderboardScrollView> self, int startIndex, int targetIndex,
                                                  EffectType effect, std::function<void()> onDone) {
    co_await NextFrame();
    while (self && !self->_loopScroll->GetNode().IsActiveInTree()) co_await NextFrame();
    if (!self) co_return;
    LoopScroll& list = *self->_loopScroll;
    // Scrolls to where the row starts, or to its final place when there is no climb. The bounds
    // check covers an index of -1 and a content model that was emptied during the wait.
    const int shown = startIndex >= 0 ? startIndex : targetIndex;
    if (shown >= 0 && shown < static_cast<int>(list.contentModel.size()))
        list.SetContentNormalizedPosition(list.CalcNormalizedItemPosition(shown));
    co_await Seconds(0.1);
    if (!self) co_return;
    self->_loadingIndicator->SetActive(false);
    self->_listCanvas->alpha = 1;
    self->_listCanvas->interactable = true;

    // Without a climb the row pulses in place. An unsubmitted row counts up from the last shown
    // score, a submitted one from 0. If the row's view is not spawned, the pulse is skipped, but
    // the effect and onDone still run.
    if (startIndex == -1 || startIndex == targetIndex) {
        if (targetIndex != -1 && self->_items) {
            const PlayerEventLeaderboardItem* row = PlayerRowAt(*self->_items, targetIndex);
            EventLeaderboardItemView* view = nullptr;
            if (row && row->Type == PlayerItemType::OwnUnsubmitted) {
                view = self->_unsubmittedView.Get();
                self->SmoothChangeItemScore(view, self->_lastScoreShown, self->_throbDuration);
            } else if (row && row->Type == PlayerItemType::OwnSubmitted) {
                view = self->_submittedView.Get();
                self->SmoothChangeItemScore(view, 0, self->_throbDuration);
            }
            if (view) view->Throb(self->_throbScale, self->_throbDuration, self->_throbLoops, nullptr);
            self->ShowEffect(effect);
        }
        if (onDone) onDone();
        co_return;
    }

    // Brings _items to the final order at once, while the animator moves the row on screen over
    // the computed duration.
    if (self->_items) MoveRow(*self->_items, startIndex, targetIndex);
    const float duration = self->CalculateSmoothMoveDuration(startIndex, targetIndex);
    self->_moveAnimator->Settings.animatedMoveFarSmoothDuration = duration;
    EventLeaderboardItemView* unsubmitted = self->_unsubmittedView.Get();
    self->_moveAnimator->AnimatedMoveItemHighlightedWithAutofocus(
        startIndex, targetIndex,
        Bind(self.Get(), [](LoopScrollListItem*) { AudioProxy::PlaySound("GameEventProgressBar"); }),
        Bind(self.Get(),
             [](LoopScrollListItem* item) {
                 if (auto* row = dynamic_cast<EventLeaderboardItemView*>(item)) row->SetPlayRankProgressFx(true);
                 AudioProxy::PlaySound("QuestHud_Settle");
                 AudioProxy::PlaySound("GenericBurst");
             }),
        {}, Bind(self.Get(), [onDone] {
            if (onDone) onDone();
        }));
    self->SmoothChangeItemScore(unsubmitted, self->_lastScoreShown, duration);
    self->SmoothChangeItemRank(unsubmitted, startIndex, duration);
}

// Maps the distance between two rows linearly to a time and holds it within the limits. With the
// default fields, 115 or less gives 0.5, 707.5 is halfway and gives 3.25, and 1300 or more gives
// 6.
float EventLeaderboardScrollView::CalculateSmoothMoveDuration(int from, int to) const {
    const float distance = std::abs(_loopScroll->GetListItemContentTargetAnchoredPosition(from).y -
                                    _loopScroll->GetListItemContentTargetAnchoredPosition(to).y);
    if (distance < 0.001f) return _minMoveDuration;
    const float share = std::clamp((distance - _minMoveDistance) / (_maxMoveDistance - _minMoveDistance), 0.0f, 1.0f);
    return _minMoveDuration + share * (_maxMoveDuration - _minMoveDuration);
}

void EventLeaderboardScrollView::SmoothChangeItemScore(EventLeaderboardItemView* view, int previous, float duration) {
    if (!view) return;
    // The score held by the view on entry is the end value, so it is read before SetScore
    // overwrites it with the start value. A previous score of -1 means none was shown and counts
    // from 0.
    const int score = view->Score();
    view->SetScore(previous == -1 ? 0 : previous);
    view->IncrementScoreTo(score, duration);
}

void EventLeaderboardScrollView::SmoothChangeItemRank(EventLeaderboardItemView* view, int previousIndex,
                                                      float duration) {
    if (!view) return;
    const int rank = view->Rank();
    // Indices start at 0 and ranks at 1, so a row that starts at index 7 shows rank 8 and counts
    // down from there.
    view->SetRank(previousIndex + 1);
    view->DecrementRankTo(rank, duration);
}

void EventLeaderboardScrollView::ShowEffect(EffectType effect) {
    Animator* shown = effect == EffectType::LeagueUp ? _leagueUpEffect.Get()
                      : effect == EffectType::Submit ? _submitEffect.Get()
                                                     : nullptr;
    if (shown) shown->GetNode().SetActive(true);
}

// Turns the unsubmitted row's view to its ready look when its score beats the submitted one, such
// as 120 over 100, or when there is no submitted row and its score is at least 1. Needs a spawned
// view; without one the flag stays unset.
void EventLeaderboardScrollView::TryTransferToSubmittableState(int ownUnsubmittedItemIndex, int ownSubmittedItemIndex) {
    if (!_items || !_unsubmittedView || !_commonViewData) return;
    const PlayerEventLeaderboardItem* unsubmitted = PlayerRowAt(*_items, ownUnsubmittedItemIndex);
    if (!unsubmitted) return;
    const PlayerEventLeaderboardItem* submitted = PlayerRowAt(*_items, ownSubmittedItemIndex);
    const bool better =
        submitted ? unsubmitted->Score > submitted->Score && submitted->Score >= 1 : unsubmitted->Score >= 1;
    if (!better) return;
    _unsubmittedView->ChangeToReadyToSubmitState(*_commonViewData);
    _readyToSubmitState = true;
}

void EventLeaderboardScrollView::SetSnappedItemsTargetIndex(int index) {
    _pinnedRows->SetTargetListItemsIndex(index, true, true);
    const EventLeaderboardItemBase* row =
        _items && index >= 0 && index < static_cast<int>(_items->size()) ? (*_items)[index].get() : nullptr;
    // Pinned copies are filled here by hand with the same row data as the list. Either instance
    // may be null.
    for (Node* pinned : {_pinnedRows->topSnappedItemInstance(), _pinnedRows->bottomSnappedItemInstance()})
        if (pinned)
            if (auto* view = pinned->Get<LoopScrollListItem>()) InitItem(*view, row);
}

// Drops the old rows and the ready flag before new content arrives; HandleContentChangeEnded
// builds the list again. The handlers from Subscribe stay in place for the new rows.
void EventLeaderboardScrollView::HandleContentChangeStarted() {
    _loadingIndicator->SetActive(true);
    _readyToSubmitState = false;
    ClearScrollRect();
    _pinnedRows->Clear();
    _items.reset();
}

void EventLeaderboardScrollView::HandleContentChangeEnded(const EventLeaderboardRows& items) {
    _lastScoreShown = -1;
    _items = items;
    // Only the table's own unsubmitted row starts again from 0: the event's score is the leaderboard's to keep, which a
    // side map adds up over the whole event.
    const auto [submitted, unsubmitted] = TakeSubmittedTable(_gameEventManager, _eventUid, *_items);
    UpdateScrollContentModel();
    _introduction.Stop();
    // A start index of -1 selects the branch without a climb: the submitted row pulses, its score
    // counts up from 0 and the league effect shows.
    StartIntroduction(-1, submitted, EffectType::LeagueUp,
                      [this, submitted] { SetSnappedItemsTargetIndex(submitted); });
}

// Reads from the row views, so it has to be called before Clear, which drops them. The rank is
// stored only if the submitted row has a view.
void EventLeaderboardScrollView::SetShownValues() {
    if (!KeepShownScore(*_gameEventManager, _eventUid, _submittedView, _unsubmittedView)) return;
    if (_submittedView) _gameEventManager->SetLastRankShown(_eventUid, _submittedView->Rank());
}

void EventLeaderboardScrollView::Clear() {
    _eventUid.clear();
    _dataLoadedCallback = nullptr;
    _showRewardButtonPressed = nullptr;
    _dragStartedHandler = nullptr;
    _items.reset();
    _readyToSubmitState = false;
    _lastScoreShown = -1;
    Unsubscribe();
    ClearScrollRect();
    _pinnedRows->Clear();
    _introduction.Stop();
    // Turns off what ShowEffect turned on, so the next opening starts with both effects hidden.
    for (Animator* effect : {_leagueUpEffect.Get(), _submitEffect.Get()}) {
        if (!effect) continue;
        effect->GetNode().SetActive(false);
        effect->Rebind();
    }
}

}  // namespace QFN
