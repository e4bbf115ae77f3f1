/*
 * Shows what the level still asks for and counts it down as pieces are collected. The panel
 * injects its services first, then FillGoals builds one item per goal beside the score line. Board
 * progress starts an icon flight, or counts at once where none is possible, and the landing goes
 * through AchieveAtomicGoalStep, which lowers the number, moves the highlight and queues the
 * GoalUiItemFilled event. Items are held in _items, _itemsByGoal and _elements, which have to be
 * filled and cleared together. Points of a game event take their own path: they are batched per
 * match and counted upwards by a separate handler.
 */
#include "level/screen/GoalPanel.h"

#include "account/level/Level.h"
#include "board/render/CommonSettings.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileController.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/TileView.h"
#include "board/render/TilesResources.h"
#include "board/render/effects/GoalFlightSettings.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/motion/FlyAnimators.h"
#include "core/motion/ShineEffectController.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/IGameEventMatch3Manager.h"
#include "liveops/events/ui/CollectEventTileAmountFleeting.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "log/BDebug.h"
#include "match3/engine/Match3Settings.h"
#include "match3/goals/GoalsSystem.h"
#include "social/stealing/StealingManager.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace QFN {

using namespace Match3;

namespace {

/// The goals that count only while their parent's do: child, parent.
constexpr std::array<std::pair<GoalType, GoalType>, 3> LinkedGoals{{
    {GoalType::Backgrounds, GoalType::Bush},
    {GoalType::Petal, GoalType::FlowerPot},
    {GoalType::Pinata, GoalType::GiantPinata},
}};

// Gives nullopt for a goal that is not a child in LinkedGoals, so callers can test the result as a
// condition. Petal gives FlowerPot, while FlowerPot itself gives nothing.
std::optional<GoalType> LinkedParent(GoalType child) {
    for (const auto& [linkedChild, parent] : LinkedGoals)
        if (linkedChild == child) return parent;
    return std::nullopt;
}

/// A line breaker's arrows or a tuk-tuk.
constexpr auto RocketLikeDamage = DamageSource(64) | DamageSource(2097152) | DamageSource(8192);

}  // namespace

// GetGoalsViewData reads these three without a check, so this has to run before it.
void GoalViewHelper::InitializeByContext(IContext& context) {
    context.Inject(_tilesResources, _tileResourceSelector, _goalsSystem);
}

// The order of the result is the order on the panel: tile colours first, then the other goals,
// both walked from the last type to the first. FillGoals puts the first two entries in the first
// row, so a change of order here moves items between rows.
std::vector<GoalViewData> GoalViewHelper::GetGoalsViewData() const {
    std::vector<GoalViewData> goals;
    const auto colours = TileKindTypes();
    for (auto goal = colours.rbegin(); goal != colours.rend(); ++goal) {
        const int total = _goalsSystem->GetOriginalGoalCount(*goal);
        // Colours that the level does not ask for get no entry.
        if (total <= 0) continue;
        const TileViewData& look = _tilesResources->Get(ToTileKind(*goal));
        goals.push_back({*goal, look.Sprite, look.Color, total, _goalsSystem->GetLeftGoalCount(*goal)});
    }
    const auto others = GridBasedTypes();
    for (auto goal = others.rbegin(); goal != others.rend(); ++goal) {
        const int total = _goalsSystem->GetOriginalGoalCount(*goal);
        const int left = _goalsSystem->GetLeftGoalCount(*goal);
        const auto parent = LinkedParent(*goal);
        // A goal with a target of its own shows that target. A linked child without one still gets
        // an entry when its parent has a target, with the number left standing in for the total:
        // Petal with total 0 and left 4 beside a FlowerPot goal of 2 is entered as 4 of 4.
        if (total >= 1) {
            goals.push_back({*goal, _tileResourceSelector->GetGoalSprite(*goal), Color{1, 1, 1, 1}, total, left});
        } else if (parent && _goalsSystem->GetOriginalGoalCount(*parent) > 0) {
            goals.push_back({*goal, _tileResourceSelector->GetGoalSprite(*goal), Color{1, 1, 1, 1}, left, left});
        }
    }
    return goals;
}

void GoalResourceItem::Describe(TypeBuilder<GoalResourceItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _amountText, _checkMark, _hitParticles, _highlightHolder, _shineTime, _collectFeedbackDuration,
                _animatedAnchor, _scaleX, _scaleY);
    // These four are tested for null before use. The icon and the amount text are not, so they
    // have to be set in the template.
    type.Optional({"_checkMark", "_hitParticles", "_highlightHolder", "_animatedAnchor"});
}

// Keeps the resting scale that CollectFeedback multiplies its curves by and returns to at the end.
void GoalResourceItem::OnWake() {
    if (_animatedAnchor) _defaultScale = _animatedAnchor->Scale();
}

// The count starts from TotalCount, not LeftCount, and the check mark is hidden even when that
// count is 0. An entry without a sprite hides the icon instead of drawing an empty one.
void GoalResourceItem::Init(const GoalViewData& viewData) {
    GoalType = viewData.Type;
    _icon->SetActive(static_cast<bool>(viewData.Sprite));
    _icon->sprite = viewData.Sprite;
    Count = viewData.TotalCount;
    DisplayAmount();
}

// For an item that counts up from zero, as the game event's does. GoalType keeps its former value,
// since no goal of the level stands behind such an item.
void GoalResourceItem::Init(Asset<Sprite> sprite) {
    _icon->sprite = std::move(sprite);
    Count = 0;
    DisplayAmount();
}

void GoalResourceItem::DisplayAmount() {
    // With ShowsGain a count of 3 reads "+3"; zero stays "0" in both modes.
    _amountText->SetText(ShowsGain && Count > 0 ? fmt::format("+{}", Count) : std::to_string(Count));
    if (_checkMark) _checkMark->SetActive(false);
}

// The count never goes below zero: 1 with a delta of -1 gives 0 and the check mark, or a plain "0"
// when keepNumber is set. A later positive delta goes through DisplayAmount, which takes the check
// mark away again, so a finished goal can reopen.
void GoalResourceItem::ChangeCounter(int delta, bool keepNumber) {
    const int changed = Count + delta;
    Count = std::max(changed, 0);
    changed > 0 || keepNumber ? DisplayAmount() : ShowCheckmark();
}

// Changes the look and leaves Count alone. The event's item relies on this when it reaches its cap
// with a count above zero.
void GoalResourceItem::ShowCheckmark() {
    _amountText->SetText("");
    if (_checkMark) _checkMark->SetActive(true);
}

// Returns the count from before, which SetAllGoalsFinished needs to send one event per piece still
// missing.
int GoalResourceItem::SetValueToZero() {
    const int old = std::exchange(Count, 0);
    ShowCheckmark();
    return old;
}

void GoalResourceItem::PlayHit() {
    if (!GetNode().IsActiveInTree()) return;
    PlayParticleAnimation();
    // Hits can land faster than the bump lasts. The particles restart with each hit, but a running
    // bump is left to finish, so two routines never set the scale at once.
    if (!_feedback.IsRunning()) _feedback = StartRoutine(CollectFeedback());
}

void GoalResourceItem::PlayParticleAnimation() {
    if (!_hitParticles) return;
    // Removes what is left of the previous burst, so that quick hits do not pile up particles.
    _hitParticles->Clear();
    _hitParticles->Play();
}

Routine GoalResourceItem::CollectFeedback() {
    if (!_animatedAnchor || _collectFeedbackDuration <= 0) co_return;
    for (float t = 0; t < _collectFeedbackDuration; t += Time::Delta()) {
        const float share = t / _collectFeedbackDuration;
        _animatedAnchor->SetScale(Vec3(_scaleX.Evaluate(share) * _defaultScale.x,
                                       _scaleY.Evaluate(share) * _defaultScale.y, _defaultScale.z));
        co_await NextFrame();
    }
    // The loop ends before the curves are read at their very end, so the resting scale is set
    // exactly here. Without it the item would keep the scale of its last frame.
    _animatedAnchor->SetScale(_defaultScale);
}

// The first call creates the highlights under the holder, and later calls show the same ones
// again. Templates passed once highlights exist are therefore ignored.
void GoalResourceItem::Highlight(const std::vector<Asset<Template>>& templates) {
    if (!_highlights.empty()) {
        for (const auto& highlight : _highlights)
            if (highlight) highlight->SetActive(true);
        return;
    }
    if (!_highlightHolder) return;
    const auto* holderImage = _highlightHolder->Get<Image>();
    for (const auto& prefab : templates) {
        if (!prefab) continue;
        Node& highlight = prefab->Instantiate(_highlightHolder.Get());
        _highlights.emplace_back(&highlight);
        if (auto* shine = highlight.GetInChildren<ShineEffectController>(true)) {
            // The shine takes the holder's sprite, so it has to be given before the shine is used
            // on this item.
            if (holderImage) shine->SetupSprite(holderImage->sprite);
            shine->SetupShineTime(_shineTime);
            shine->ApplyOffsetValues(-1, 1);
        }
    }
}

// Hides the highlights and keeps them, so that Highlight can show them again without creating new
// ones.
void GoalResourceItem::StopHighlight() {
    for (const auto& highlight : _highlights)
        if (highlight) highlight->SetActive(false);
}

Image* GoalResourceItem::GetIcon() const { return _icon.Get(); }
Asset<Sprite> GoalResourceItem::GetSprite() const { return _icon ? _icon->sprite : Asset<Sprite>(); }

void ScoreGoalTextController::Describe(TypeBuilder<ScoreGoalTextController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_scoreText, _completedScoreText, _checkMark, _progressBar, _progressImage, _normalProgressSprite,
                _progressAnimator);
    type.Optional({"_completedScoreText", "_checkMark", "_progressBar", "_progressImage", "_normalProgressSprite",
                   "_progressAnimator"});
}

// Starts the line anew for a level. The old tween is killed first, or its count-up could write
// over the new text. A target of zero or below hides the whole node, which is how a level without
// a score goal looks.
void ScoreGoalTextController::Init(int targetScore) {
    _tween.Kill();
    _target = std::max(targetScore, 0);
    _current = 0;
    if (_progressBar) _progressBar->SetProgress(0);
    if (_checkMark) _checkMark->SetActive(false);
    if (_completedScoreText) _completedScoreText->SetActive(false);
    _scoreText->SetActive(true);
    // A negative previous value makes Refresh write "0/target" at once, without counting up.
    Refresh(-1);
    if (_progressAnimator) _progressAnimator->SetEnabled(false);
    GetNode().SetActive(_target > 0);
}

// True just for the step that reaches the target. With a target of 100 and 80 scored, a delta of
// 30 returns true and leaves the score at 100; the next delta finds nothing remaining and returns
// false. The remainder has to be taken before the score is refreshed.
bool ScoreGoalTextController::IncrementScore(int delta) {
    const int remaining = _target - _current;
    RefreshCurrentScore(_current + delta);
    return remaining > 0 && delta >= remaining && delta > 0;
}

void ScoreGoalTextController::RefreshCurrentScore(int score) {
    // The score stops at the target, so the bar never passes 1 and points beyond the target start
    // no tween.
    const int previous = std::exchange(_current, std::min(score, _target));
    if (_progressBar && _target > 0) _progressBar->SetProgress(static_cast<float>(_current) / _target);
    if (_current != previous) Refresh(previous);
}

// Counts the text from the previous value to the current one over Duration, then lets Finalize
// settle the look. A step that comes during the count replaces the running tween, so two never
// write the text together.
void ScoreGoalTextController::Refresh(int previous) {
    const auto write = [this](int shown) {
        _scoreText->SetText(fmt::format("{}/<color=#FFCB7C>{}</color>", shown, _target));
    };
    if (previous < 0) return write(_current);
    _tween.Kill();
    _tween = Tweens::Value(this, previous, _current, Duration, write).OnEnd(this, &ScoreGoalTextController::Finalize);
}

// Swaps the running text for the check mark and the completed text once the target is reached.
// This waits for the end of the tween, so the player sees the number arrive first.
void ScoreGoalTextController::Finalize() {
    const bool completed = _current >= _target;
    _scoreText->SetActive(!completed);
    if (!completed) _scoreText->SetText(fmt::format("{}/<color=#FFCB7C>{}</color>", _current, _target));
    if (_checkMark) _checkMark->SetActive(completed);
    if (_completedScoreText) {
        _completedScoreText->SetActive(completed);
        _completedScoreText->SetText(std::to_string(_current));
    }
}

// The templates are for goal items; the score line is highlighted by its own animator instead.
void ScoreGoalTextController::Highlight(const std::vector<Asset<Template>>&) {
    if (_progressAnimator) _progressAnimator->SetEnabled(true);
}

void ScoreGoalTextController::StopHighlight() {
    if (_progressAnimator) _progressAnimator->SetEnabled(false);
    // Switching the animator off does not bring the earlier picture back, so the normal sprite is
    // set by hand.
    if (_progressImage && _normalProgressSprite) _progressImage->sprite = _normalProgressSprite;
}

void GoalResourcesPanel::Describe(TypeBuilder<GoalResourcesPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_goalRevealDelay, _goalRevealTime, _goalRevealEase, _itemScale, _goalItemPrefab, _firstRow, _secondRow,
                _scoreGoalText, _highlightTemplates, _sharedGoalVisualSettings, _gameEventHandler);
    type.Optional({"_highlightTemplates", "_sharedGoalVisualSettings", "_gameEventHandler"});
}

// The first injection and the revealer come before the rest, and the grid controller has to be
// injected before the panel can observe its reveal. The level revealer, the stealing manager and
// the event handler may be absent, and their uses are guarded.
void GoalResourcesPanel::InitializeByContext(IContext& context) {
    context.Inject(_eventDispatcher, _tileResourceSelector);
    if (ILevelRevealer* revealer = context.TryResolve<ILevelRevealer>()) revealer->AddObserver(this);
    context.Inject(_gridController, _tileController, _rendererContainers, _goalViewHelper, _commonSettings,
                   _goalsSystem, _doFlyAnimator, _goalIconFlyAnimator, _waypointFlyAnimator);
    _gridController->AddRevealObserver(this);
    _stealingManager = context.TryResolve<StealingManager>();
    if (_gameEventHandler) _gameEventHandler->Init(context);
}

// Null for a goal that has no item on the panel, so callers test it before use.
GoalResourceItem* GoalResourcesPanel::ItemFor(GoalType goal) const {
    const auto* found = _itemsByGoal.Find(goal);
    return found ? found->Get() : nullptr;
}

// _elements holds plain pointers to the items, so it has to be emptied along with them. That drops
// the score line as well, which FillGoals adds again. Resetting the flag lets SetAllGoalsFinished
// work for the next set of goals.
void GoalResourcesPanel::Clear() {
    _allGoalsFinished = false;
    for (const auto& item : _items)
        if (item) item->GetNode().Destroy();
    _items.clear();
    _itemsByGoal.clear();
    _elements.clear();
}

GoalResourceItem& GoalResourcesPanel::CreateItem(Node& row, const GoalViewData& data) {
    Node& node = _goalItemPrefab->Instantiate(&row);
    node.SetActive(true);
    auto& item = node.Require<GoalResourceItem>();
    item.Init(data);
    // One item per goal: a second one for the same type would take over this entry while the first
    // stayed in _items. AddGoals looks for an existing item before it creates one.
    _itemsByGoal[data.Type] = &item;
    _items.emplace_back(&item);
    _elements.push_back(&item);
    return item;
}

void GoalResourcesPanel::FillGoals(const Level& level) {
    Clear();
    _scoreGoalText->Init(level.Goals.GetGoalValue(GoalType::Score));
    _elements.push_back(_scoreGoalText.Get());
    const auto goals = _goalViewHelper->GetGoalsViewData();
    // The first two goals go to the first row and the rest to the second, so five goals are split
    // 2 and 3.
    for (size_t i = 0; i < goals.size(); ++i) CreateItem(i < 2 ? *_firstRow : *_secondRow, goals[i]);
    // The event's points follow the level's own goals in their row.
    if (_gameEventHandler && _gameEventHandler->GetNode().Parent() == &*_firstRow)
        _gameEventHandler->GetNode().SetAsLastSibling();
    RefreshRows();
}

void GoalResourcesPanel::RefreshRows() {
    // The first row also stays visible for an active game event when the level has no goals
    // besides score.
    _firstRow->SetActive(!_items.empty() || (_gameEventHandler && _gameEventHandler->IsActive()));
    _secondRow->SetActive(_items.size() > 2);
}

// Shrinks the first child of each item to nothing, so that RevealItems can grow it back. The
// item's own node keeps its scale.
void GoalResourcesPanel::OnLevelRevealStart() {
    for (const auto& item : _items)
        if (item && item->GetNode().ChildCount() > 0) item->GetNode().Child(0).SetScale(0.0f);
}

void GoalResourcesPanel::OnBoardRevealStart() {
    if (GetNode().IsActiveInTree()) StartRoutine(RevealItems());
}

Routine GoalResourcesPanel::RevealItems() {
    // Works on a copy because the routine waits between items, and _items may be cleared or
    // extended meanwhile. Items that are gone by then are skipped.
    for (const auto& item : std::vector(_items)) {
        // The wait comes before each item, so with a delay of 0.1 s three items start at 0.1, 0.2
        // and 0.3 s.
        co_await Seconds(_goalRevealDelay);
        if (!item || item->GetNode().ChildCount() == 0) continue;
        Tweens::Scale(item->GetNode().Child(0), _itemScale, _goalRevealTime)
            .SetEase(_goalRevealEase)
            .OnComplete(item.Get(), [item = item.Get()] { item->PlayParticleAnimation(); });
    }
}

// Event points go to their batch first. The item lookup then covers the level's goals, and
// progress on a goal without an item changes no counter here.
void GoalResourcesPanel::VisualizeGoalProgressIfNeeded(const GoalProgress& progress) {
    if (progress.Goal == GoalType::GameEventScore) HandleGameEventScoreGoal(progress.From, progress.SameTileCount);
    if (auto* item = ItemFor(progress.Goal)) IncreaseItemCount(*item, progress);
}

void GoalResourcesPanel::HandleGameEventScoreGoal(Coords cell, int sameTileCount) {
    // The size of the match is the size of the group only when the whole kind counts: a labelled tile matched with
    // two plain ones is one point, and waiting for two more would leave it uncounted.
    if (_gameEventHandler && !_gameEventHandler->CountsWholeMatches()) sameTileCount = 1;
    _gameEventScoreBatch.push_back(cell);
    // Waits until the whole match has reported. With a sameTileCount of 3 the first two cells are
    // just stored, and the third sends one score of 3 from the middle cell, index 3 / 2 = 1.
    if (std::ssize(_gameEventScoreBatch) < sameTileCount || !_gameEventHandler) return;
    const Coords middle = _gameEventScoreBatch[_gameEventScoreBatch.size() / 2];
    // A second label on the same cell as the last one is delayed, so that they do not start
    // together in one place.
    const float delay = _lastGameEventLabelCell == middle ? Match3::Match3Settings::CollectEventTileDelay : 0;
    const int count = std::max(sameTileCount, 1);
    // The cell and the count are copied into the callback, since the batch is cleared right after
    // this. The handler is tested again because the event may have ended during the delay.
    CallAfter(this, delay, [this, middle, count] {
        if (_gameEventHandler && _gameEventHandler->IsActive())
            _gameEventHandler->OnGameEventScoreCollected(middle, count);
    });
    _gameEventScoreBatch.clear();
    _lastGameEventLabelCell = middle;
}

void GoalResourcesPanelGameEventHandler::Describe(TypeBuilder<GoalResourcesPanelGameEventHandler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_eventGoalItem, _eventIcon, _aboutButtons, _about, _doubledBadge, _doubleInfo, _animator,
                _animatorSwitchOffDelay);
    type.Optional({"_aboutButtons", "_about", "_doubledBadge", "_doubleInfo", "_animator"});
    // The name has to match the one that OnGameEventScoreCollected plays.
    type.NeedsSounds({"TileKindLanding"});
}

void GoalResourcesPanelGameEventHandler::OnEnable() {
    if (!_animator) return;
    // From its first state again, as at the level before.
    _animator->SetEnabled(true);
    _animator->Rebind();
    StartRoutine(SwitchOffAnimator());
}

Routine GoalResourcesPanelGameEventHandler::SwitchOffAnimator() {
    co_await Seconds(_animatorSwitchOffDelay);
    // The animator may be gone after the wait.
    if (!_animator) co_return;
    _animator->Play("Intro", 1);
    // Applies the state just played before the animator is switched off, as a disabled animator
    // would not get to it.
    _animator->Advance(Time::Delta());
    _animator->SetEnabled(false);
}

// A visible doubling badge takes the tap and shows its own info. Otherwise the bubble names the
// running event, and without an event the tap does nothing.
void GoalResourcesPanelGameEventHandler::OnTapped() {
    if (_doubledBadge && _doubledBadge->IsActiveInTree() && _doubleInfo) return _doubleInfo->ShowHideButtonPressed();
    const GameEventBase* gameEvent = _gameEventMatch3Manager ? _gameEventMatch3Manager->ActiveGameEvent() : nullptr;
    if (!_about || !gameEvent) return;
    _about->SetLocalizedText("LEVEL_EVENT_ITEM_INFO", {Data(gameEvent->ShortNameText())});
    _about->ShowSpeechBubble();
}

void GoalResourcesPanelGameEventHandler::Init(IContext& context) {
    _eventGoalItem->ShowsGain = true;
    for (const Ref<Button>& button : _aboutButtons)
        if (button) ReplaceOnClick(button.Get(), this, &GoalResourcesPanelGameEventHandler::OnTapped);
    _eventGoalItem->GetNode().SetActive(false);
    _active = false;
    context.Inject(_rendererContainers, _gridController);
    // Unsubscribes from the manager of an earlier Init before the pointer is replaced, so that a
    // repeated Init does not leave this handler subscribed twice or to the old one.
    if (_gameEventMatch3Manager) _gameEventMatch3Manager->OnSetupEvent.RemoveAll(this);
    _gameEventMatch3Manager = context.TryResolve<IGameEventMatch3Manager>();
    if (_gameEventMatch3Manager)
        _gameEventMatch3Manager->OnSetupEvent.Add(this, &GoalResourcesPanelGameEventHandler::OnSetupEvent);
    // The doubling badge is that of this attempt: a retry after a loss is not yet counted when it opens.
    _eventIcon->CountAttemptInPlayIn(context);
}

// Called through the manager's own signal, so the manager is set by then. The item shows when
// there is an event whose scores can be collected now, and it starts again from 0.
void GoalResourcesPanelGameEventHandler::OnSetupEvent() {
    const GameEventBase* gameEvent = _gameEventMatch3Manager->ActiveGameEvent();
    _active = gameEvent && _gameEventMatch3Manager->IsPossibleToCollectGameEventScores();
    _eventGoalItem->GetNode().SetActive(_active);
    if (!_active) return;
    // A level of score alone has no goal in the row that holds this one.
    if (Node* row = GetNode().Parent()) row->SetActive(true);
    _eventGoalItem->Init(_eventIcon->ImageRef() ? _eventIcon->ImageRef()->sprite : Asset<Sprite>());
    _eventIcon->RefreshForGameEvent(gameEvent->Uid());
}

// Tells HandleGameEventScoreGoal whether to wait for the whole match or to count cell by cell.
// Without a manager it is cell by cell.
bool GoalResourcesPanelGameEventHandler::CountsWholeMatches() const {
    return _gameEventMatch3Manager && _gameEventMatch3Manager->IsNormalTileReskinGameEventType();
}

void GoalResourcesPanelGameEventHandler::OnGameEventScoreCollected(Coords cell, int count) {
    if (!_active) return;
    // Counts no more than the event takes, and shows it done once that is collected.
    const std::optional<int> most =
        _gameEventMatch3Manager ? _gameEventMatch3Manager->MostCollectablePieces() : std::nullopt;
    // With a cap of 10 and 8 counted, a match of 3 adds 2, and the label on the board shows 2 as
    // well. The next match gets 0 and stops at the check below.
    if (most) count = std::min(count, *most - _eventGoalItem->Count);
    if (count <= 0) return;
    _eventGoalItem->ChangeCounter(count);
    // Has to follow ChangeCounter, which has just written the number and hidden the check mark.
    if (most && _eventGoalItem->Count >= *most) _eventGoalItem->ShowCheckmark();
    _eventGoalItem->PlayHit();
    if (auto* label = _rendererContainers->SpawnFx<CollectEventTileAmountFleeting>(Match3::FxType::CollectEventTile)) {
        label->GetNode().SetLocalPosition(_gridController->ToLocalPosition(cell));
        label->Setup(_eventIcon->ImageRef() ? _eventIcon->ImageRef()->sprite : Asset<Sprite>(), count);
    }
    AudioProxy::PlaySound("TileKindLanding");
}

// Sends one collected piece from its cell to the item. The count goes down by one when the piece
// lands, or right away when no flight is possible. A goal already at zero starts no flight.
void GoalResourcesPanel::IncreaseItemCount(GoalResourceItem& item, const GoalProgress& progress) {
    if (item.Count < 1) return;
    const Node& grid = _gridController->Transform();
    Vec2 start = grid.ToWorld(_gridController->ToDisplacedLocalPosition(progress.From));
    std::optional<int> skin = progress.Skin;
    if (IsGoalTileHaveSkins(progress.Goal)) {
        const TileView* view = _tileController->GetTileViewById(progress.TileId, false);
        // Turns an offset in cells into a shift in world space. Taking the difference of two
        // converted points cancels the grid's origin; an offset of a half on both axes, the middle
        // of a single cell, shifts nothing.
        const auto shift = [&](Vec2 offset) {
            start += Vec2(grid.ToWorld(_gridController->ToLocalPosition(offset - Vec2(0.5f)))) -
                     Vec2(grid.ToWorld(_gridController->ToLocalPosition(Vec2(0))));
        };
        // Progress that carries no skin takes both skin and offset from the tile's view, which may
        // already be gone. Progress with a skin brings its own offset.
        if (!skin && view) {
            skin = view->TryGetTileViewSkinIndex();
            if (const auto offset = view->TryGetFxSpawnOffset()) shift(*offset);
        } else if (skin && progress.CoordsOffset != Coords{}) {
            shift(progress.CoordsOffset.ToVector2());
        }
    }

    // Without shared settings no goal is barred from flying. Where the flight is barred, has no
    // settings or has no icon to reach, the step is still counted, or the goal could never be
    // finished.
    const bool mayFly = !_sharedGoalVisualSettings || _sharedGoalVisualSettings->IsGoalFlyingAllowed(progress.Goal);
    const FlightChoice choice = _tileResourceSelector->GetGoalFlySettinsForGoal(progress.Goal);
    if (!mayFly || !choice.settings || !item.GetIcon()) return AchieveAtomicGoalStep(item);

    GoalIconFlySettings settings = GetGoalAnimationFromFx(item, choice, skin, start);
    if (HasAny(progress.DamageSource, RocketLikeDamage) && IsTileKind(progress.Goal))
        settings.rocketRelatedDelay = _commonSettings->MotionSettings().PauseAfterLbHit;
    switch (settings.flyMode) {
        case GoalFlyMode::DoFlyAnimator:
            _doFlyAnimator->Launch(settings, [](const std::string& sound) { AudioProxy::PlaySound(sound); });
            break;
        case GoalFlyMode::WaypointAnimator:
            _waypointFlyAnimator->Launch(settings, progress.MatchIndex, _gridController->GetCenterPosition());
            break;
        default: _goalIconFlyAnimator->Launch(settings);
    }
}

// From the cell to the middle of the item's icon, where the icon counts itself.
GoalIconFlySettings GoalResourcesPanel::GetGoalAnimationFromFx(GoalResourceItem& item, const FlightChoice& choice,
                                                               std::optional<int> skin, Vec2 start) {
    // Held as a Ref because the item can be destroyed while the icon is in the air. The landing
    // then counts nothing.
    const Ref<GoalResourceItem> arriving = &item;
    return choice.settings->ToSettingsData(choice.fx, _gridController.Get(), *_tileResourceSelector,
                                           *_rendererContainers, item.GetSprite(), skin,
                                           Bind(this,
                                                [this, arriving] {
                                                    if (arriving) AchieveAtomicGoalStep(*arriving);
                                                }),
                                           start, item.GetIcon()->GetNode().WorldRect().Center());
}

// A parent matters just while it has an item on this panel; otherwise the child is treated as a
// goal of its own.
std::optional<GoalType> GoalResourcesPanel::ParentOf(GoalType child) const {
    const auto parent = LinkedParent(child);
    return parent && ItemFor(*parent) ? parent : std::nullopt;
}

void GoalResourcesPanel::AchieveAtomicGoalStep(GoalResourceItem& item) {
    item.PlayHit();
    const auto parent = ParentOf(item.GoalType);
    // A child at zero is not done while its parent still has some left, as the parent can bring
    // more. A Petal going from 1 to 0 beside a FlowerPot at 2 shows "0" and sends no event; beside
    // a FlowerPot at 0 it gets the check mark and the event.
    const bool keepNumber = parent && ItemFor(*parent)->Count > 0;
    item.ChangeCounter(-1, keepNumber);
    if (item.Count < 1) {
        HandleGoalFilled();
        // Drop items report each piece that lands, not just the last one.
        if (!keepNumber) Raise(item.GoalType);
    } else if (item.GoalType == GoalType::DropItems) {
        Raise(GoalType::DropItems);
    }
}

// The event goes out on the next frame, so its listeners run after the current step has finished
// updating the panel.
void GoalResourcesPanel::Raise(GoalType goal) { _eventDispatcher->TriggerEventNextFrame(GoalUiItemFilled(goal)); }

// Highlights the last element that is not completed. With none or several left the highlights are
// hidden, which also covers a goal that has grown again after being done.
void GoalResourcesPanel::HandleGoalFilled() {
    IGoalUiElement* last = nullptr;
    int left = 0;
    for (IGoalUiElement* element : _elements) {
        if (element->IsCompleted()) continue;
        ++left;
        last = element;
    }
    if (left == 1) return last->Highlight(_highlightTemplates);
    for (IGoalUiElement* element : _elements) element->StopHighlight();
}

// Lets just these three goals grow. A call for another goal leaves its number as it is, so the
// callers need not filter.
void GoalResourcesPanel::IncrementCounter(GoalResourceItem& item, int n) {
    if (item.GoalType == GoalType::Backgrounds || item.GoalType == GoalType::Sand || item.GoalType == GoalType::Petal)
        item.ChangeCounter(n);
}

void GoalResourcesPanel::OnTileCreated(const Tile& tile) {
    for (const auto& item : std::vector(_items)) {
        if (!item || !CanReplenish(item->GoalType) || !IsTileGridBasedGoalRelatedItem(tile, item->GoalType)) continue;
        if (item->GoalType != GoalType::Sand)
            BDebug::LogError(LogCat::Match3, "Non-sand goal increase max count from created tile. Goal={}",
                             item->GoalType);
        // Applies at zero too: sand created after the goal was done brings the number back in
        // place of the check mark.
        IncrementCounter(*item, 1);
    }
}

void GoalResourcesPanel::OnTileModCreated(TileState mod) {
    for (const auto& item : std::vector(_items)) {
        if (!item || !CanReplenish(item->GoalType) || !IsModStateRelatedToGoal(mod, item->GoalType)) continue;
        if (item->GoalType != GoalType::Sand)
            BDebug::LogError(LogCat::Match3, "Non-sand goal increase max count from created tile mod. Goal={}",
                             item->GoalType);
        // Unlike a created tile, a created mod does not reopen a goal that has reached zero.
        if (item->Count > 0) IncrementCounter(*item, 1);
    }
}

void GoalResourcesPanel::OnTileModRemoved(Coords coords, TileState mod, DamageSource damageSource) {
    for (const auto& item : std::vector(_items)) {
        // Each removed mod counts as one piece for the related item, with the cell as the start of
        // its flight.
        if (item && IsModStateRelatedToGoal(mod, item->GoalType))
            IncreaseItemCount(*item, {.Goal = item->GoalType, .DamageSource = damageSource, .From = coords});
    }
}

void GoalResourcesPanel::AddGoals(const Grid& grid, const GoalsSystem& goals, GoalType goalType) {
    auto views = _goalViewHelper->GetGoalsViewData();
    const auto found = std::ranges::find(views, goalType, &GoalViewData::Type);
    GoalViewData data = found != views.end() ? *found : GoalViewData{.Type = goalType};
    if (found == views.end()) data.Sprite = _tileResourceSelector->GetGoalSprite(goalType);
    // The target is what lies on the grid now, whatever the goals system reported: 7 matching
    // pieces give 7 to collect.
    data.TotalCount = data.LeftCount = CalculateGoalTargetCountFromCurrentGrid(grid, goalType);

    if (auto* item = ItemFor(goalType)) {
        item->Init(data);
    } else {
        Node& row = _firstRow->ChildCount() < 2 ? *_firstRow : *_secondRow;
        GoalResourceItem& created = CreateItem(row, data);
        if (created.GetNode().ChildCount() > 0) {
            Node& face = created.GetNode().Child(0);
            // The reveal of the board does not cover an item created here, so it grows in by
            // itself, in the same way as in RevealItems.
            face.SetScale(0.0f);
            Tweens::Scale(face, _itemScale, _goalRevealTime)
                .SetEase(_goalRevealEase)
                .OnComplete(&created, [item = &created] { item->PlayParticleAnimation(); });
        }
    }
    RefreshRows();
}

void GoalResourcesPanel::OnScoreChanged(int delta) {
    if (!_scoreGoalText->IncrementScore(delta)) return;
    // Waits as long as the score text counts up, so that the highlight and the event come when the
    // line shows its final number.
    Tweens::Delay(this, ScoreGoalTextController::Duration, [this] {
        HandleGoalFilled();
        Raise(GoalType::Score);
    });
}

// The mascot's score of a turn is the points that it made, while its target counts hats, a handful for a city: the
// points of one match would find them all. A hat is found where the mascot takes notice, in a turn where a power-up
// scored.
void GoalResourcesPanel::OnVaduScoreChanged(int delta, bool shouldAnimateVadu) {
    // One hat is added whatever the size of delta. The manager is optional and has to be ready
    // first.
    if (delta > 0 && shouldAnimateVadu && _stealingManager && _stealingManager->IsEnvironmentReady())
        _stealingManager->AddScore(1, true);
}

// Closes the goal items at once; the score line is not touched. An item with 3 left sends three
// events, one for each missing piece, and an item already at zero sends none. The flag makes a
// second call do nothing until Clear resets it.
void GoalResourcesPanel::SetAllGoalsFinished() {
    if (_allGoalsFinished) return;
    for (const auto& item : std::vector(_items)) {
        if (!item) continue;
        const int old = item->SetValueToZero();
        for (int i = 0; i < old; ++i) Raise(item->GoalType);
        if (old > 0) HandleGoalFilled();
    }
    _allGoalsFinished = true;
}

}  // namespace QFN
