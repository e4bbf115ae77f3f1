/*
 * Animates rows of the list on the same node as they are removed, moved or brought to a new place.
 * The model changes first, and the rows then slide from their old places to those of their new
 * indices. Each animated row has one queue in _currentAnimations, whose steps run one after
 * another: StartStep makes the tween, and FinishStep reports the end and starts the next. The
 * isAnimating flag in a row's record keeps the list from taking the row while a move needs it. A
 * row that returns to the pool ends its queue.
 */
#include "ui/widgets/list/LoopScrollAnimaionController.h"

#include "assets/pools/SimpleGOPool.h"
#include "base/Log.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

namespace {

using Step = ScrollAnimatedMotionType;

enum Axis { X, Y };

/// In whole units, which keeps the rows' texts sharp.
Tween Slide(Node& node, Axis axis, float to, float duration) {
    // The position is read afresh for each value, so a change on the other axis is kept. A value
    // of 99.6 is set as 100.
    const auto set = [node = &node, axis](float value) {
        Vec2 position = node->Position();
        position[axis] = std::round(value);
        node->SetPosition(position);
    };
    return Tweens::Property(node, [node = &node, axis] { return node->Position()[axis]; }, set, to, duration);
}

/// From `from` up to but excluding `to`.
std::vector<int> IndicesBetween(int from, int to) {
    std::vector<int> indices;
    // Works in both directions: 2 to 5 gives 2, 3, 4, and 5 to 2 gives 5, 4, 3. Equal ends give
    // nothing. After a move, these are the indices of the entries that shifted, while `to` holds
    // the moved one.
    for (int index = from; index != to; index += from < to ? 1 : -1) indices.push_back(index);
    return indices;
}

}  // namespace

void LoopScrollAnimaionController::Describe(TypeBuilder<LoopScrollAnimaionController>& type) {
    type.Extends<Component>().Field("_settings", &LoopScrollAnimaionController::Settings);
}

LoopScroll& LoopScrollAnimaionController::Scroll() const { return GetNode().Require<LoopScroll>(); }

void LoopScrollAnimaionController::OnWake() {
    // A row spawned during a highlighted move joins the content's children and could cover the
    // highlighted one.
    Scroll().onItemSpawnedEvent.Add(this, &LoopScrollAnimaionController::KeepHighlightedOnTop);
}

// Null stands both for an index out of range and for an entry without a row.
// PlayAnimationForItemInQueue accepts it, so callers need no test.
LoopScrollListItem* LoopScrollAnimaionController::RowAt(int index) const {
    const auto& instances = Scroll().listInstances();
    return index >= 0 && index < std::ssize(instances) ? instances[index]->listItem.Get() : nullptr;
}

// A row that already has a queue goes on without a pause; one at rest waits for the configured
// delay.
float LoopScrollAnimaionController::GetRegularMoveStartDelayForItem(LoopScrollListItem* item) const {
    const bool isMoving =
        std::ranges::any_of(_currentAnimations, [&](const auto& queue) { return queue->item == item; });
    return isMoving ? 0 : Settings.animatedPausedStepDelay;
}

void LoopScrollAnimaionController::PlayAnimationForItemInQueue(LoopScrollListItem* item,
                                                               ScrollAnimatedMotionType action, int targetListIndex,
                                                               float delay, Callback onDone) {
    // Without a row there is nothing to play, but the callback still runs, so that a chain of
    // steps does not stall.
    if (!item || !item->IsAlive()) {
        if (onDone) onDone();
        return;
    }
    // The target is worked out now, not when the step starts. The model and its offsets must
    // already be in their new state, and later changes do not redirect the step.
    AnimationAction step{action, delay, Scroll().GetListItemContentTargetAnchoredPosition(targetListIndex),
                         std::move(onDone)};
    for (const auto& queue : _currentAnimations)
        if (queue->item == item) return queue->steps.push_back(std::move(step));

    const auto queue = _currentAnimations.emplace_back(std::make_shared<RowQueue>(item));
    queue->steps.push_back(std::move(step));
    if (auto* marker = item->GetNode().Get<PooledItem>()) {
        // Pooled rows are used again, so a subscription left from an earlier queue is dropped
        // before the new one is added.
        marker->onReleasedEvent.RemoveAll(this);
        marker->onReleasedEvent.Add(this, [this, item] { OnItemReleased(*item); });
    }
    StartStep(queue);
}

void LoopScrollAnimaionController::StartStep(const std::shared_ptr<RowQueue>& queue) {
    // A row that is not shown skips its tween, but its callback still runs and its later steps
    // still follow.
    if (!queue->item->GetNode().IsActiveInTree()) return FinishStep(queue);
    queue->tween = MakeTween(*queue->item, queue->steps.front());
    if (!queue->tween) {
        Log::Error("Item didn't return tween");
        return FinishStep(queue);
    }
    queue->tween.OnEnd(this, [this, queue] { FinishStep(queue); });
}

// The step is taken off before its callback runs, while the queue itself stays listed. A callback
// that plays another step for the same row therefore appends to this queue, and the step starts
// below, after the callback returns. Erasing the queue earlier would start a second one beside it.
void LoopScrollAnimaionController::FinishStep(const std::shared_ptr<RowQueue>& queue) {
    const Callback onDone = std::move(queue->steps.front().OnDone);
    queue->steps.pop_front();
    queue->tween = {};
    if (onDone) onDone();
    if (queue->item && !queue->steps.empty()) return StartStep(queue);
    std::erase(_currentAnimations, queue);
}

// The running step ends and is reported; those after it are dropped.
void LoopScrollAnimaionController::OnItemReleased(LoopScrollListItem& item) {
    const auto found =
        std::ranges::find_if(_currentAnimations, [&](const auto& queue) { return queue->item == &item; });
    if (found == _currentAnimations.end()) return;
    const auto queue = *found;
    _currentAnimations.erase(found);
    // With the row gone, FinishStep reports the running step but starts no other.
    queue->item = nullptr;
    // A copy, since FinishStep clears the queue's tween while this call is still running.
    Tween(queue->tween).Complete();
}

Tween LoopScrollAnimaionController::MakeTween(LoopScrollListItem& item, const AnimationAction& step) const {
    const ScrollListAnimationSettings& s = Settings;
    Node& node = item.GetNode();
    const Vec2 target = step.CachedTargetItemPosition;
    const auto move = [&](float duration, Ease ease, float overshoot) -> Tween {
        // Only the height is animated; a row that was pushed sideways returns to its column at
        // once.
        node.SetX(target.x);
        return Slide(node, Y, target.y, duration).SetEase(ease, overshoot).SetDelay(step.Delay);
    };
    switch (step.Action) {
        case Step::Remove: {
            // The configured end is a world position, while the tween works on the node's own.
            // With a position of 0, a world position of 40 and an end of -500, x is -540, which
            // brings the world position to -500 if no parent is scaled.
            const float x = node.Position().x + s.animatedRemovingEndPositionX - node.WorldPosition().x;
            return Tweens::MoveX(node, x, s.animatedRemovingDuration)
                .SetEase(s.animatedRemovingEasingType, s.animatedRemovingEasingValue);
        }
        case Step::MoveWithBump:
            return move(s.animatedMoveWithBumpDuration, s.animatedMoveWithBumpEasingType, s.animatedMoveEasingValue);
        case Step::MoveSmooth:
            return move(s.animatedMoveSmoothDuration, s.animatedMoveWithSmoothEasingType, s.animatedMoveEasingValue);
        case Step::MoveFarWithBump:
            return move(s.animatedMoveFarWithBumpDuration, s.animatedMoveFarWithBumpEasingType,
                        s.animatedMoveFarEasingValue);
        case Step::MoveFarSmooth:
            return move(s.animatedMoveFarSmoothDuration, s.animatedMoveFarSmoothEasingType,
                        s.animatedMoveFarEasingValue);
        case Step::Appear:
            // Placed at the side at once, so the row does not show at its old place during the
            // delay.
            node.SetPosition({s.animatedRemovingEndPositionX, target.y});
            return Slide(node, X, target.x, s.animatedAppearingDuration)
                .SetEase(s.animatedAppearingEasingType, s.animatedAppearingEasingValue)
                .SetDelay(step.Delay);
        case Step::ScaleUp: return item.PlayAnimation(LoopScrollListItemAnimationType::ScaleUp, s, step.Delay);
        case Step::ScaleToNormal:
            return item.PlayAnimation(LoopScrollListItemAnimationType::ScaleToNormal, s, step.Delay);
    }
    // An empty tween makes StartStep finish the step, so the queue goes on.
    Log::Error("Invalid animation action type '{}'", step.Action);
    return {};
}

// Expects the index after the model has changed: the row found there still stands at its old place
// and slides to the new one.
void LoopScrollAnimaionController::BumpToPlace(int index) {
    LoopScrollListItem* row = RowAt(index);
    PlayAnimationForItemInQueue(row, Step::MoveWithBump, index, GetRegularMoveStartDelayForItem(row));
}

void LoopScrollAnimaionController::AnimatedRemoveItem(int listIndex) {
    LoopScroll& scroll = Scroll();
    const int count = scroll.listInstances().size();
    if (listIndex < 0 || listIndex >= count)
        return Log::Error("Remove item index out of range: '{}', total items count={}", listIndex, count);

    // Taken before the removal, after which this index belongs to the next entry.
    const Ref<LoopScrollListItem> row = RowAt(listIndex);
    // The row is not released, so it can slide out; from here on this controller must return it to
    // the pool, which the step's callback does.
    scroll.RemoveListItemFromModel(listIndex, false);
    PlayAnimationForItemInQueue(row, Step::Remove, listIndex, 0, [row] {
        if (row) SimpleGOPool::Instance().ReturnObjectToPool(row->GetNode());
    });
    // The entries behind have moved up by one index. With rows of 100, removing 2 makes the old 3
    // the new 2, and its row slides from -300 to -200. Indices without a row are skipped.
    for (int index = listIndex; index < scroll.visibleIndexStart + scroll.visibleItemsCount; ++index)
        BumpToPlace(index);
    scroll.RefreshVisibleLayout();
}

void LoopScrollAnimaionController::AnimatedMoveItemToPosition(int listIndex, int targetListIndex) {
    if (listIndex == targetListIndex) return;
    LoopScroll& scroll = Scroll();
    const int count = scroll.contentModel.size();
    if (listIndex < 0 || listIndex >= count)
        return Log::Error("Trying to animate move scroll index that is out of range [{}] (total count={})", listIndex,
                          count);
    if (targetListIndex < 0 || targetListIndex >= count) {
        return Log::Error("Trying to animate move scroll item to the index that is out of range [{}] (total count={})",
                          targetListIndex, count);
    }

    // A move can bring the entry just behind the window into it. Its row is made before the model
    // changes, so that it starts from its old place and slides in with the others.
    if (const int next = scroll.visibleIndexStart + scroll.visibleItemsCount; next < count)
        scroll.ForceSpawnItem(next, false);
    scroll.ChangeModelItemListIndex(listIndex, targetListIndex);
    const LoopScroll::Instance moved = scroll.listInstances()[targetListIndex];
    const Ref<LoopScrollListItem> row = moved->listItem;
    const bool staysInWindow = scroll.IsInWindow(targetListIndex);
    if (row) {
        // Keeps the row from being released or replaced by the window while it slides out.
        moved->isAnimating = true;
        PlayAnimationForItemInQueue(row, Step::Remove, listIndex, 0, [this, moved, targetListIndex, staysInWindow] {
            moved->isAnimating = false;
            // The list may have been scrolled meanwhile, so the window is asked again. A row that
            // has no place in it goes back to the pool instead of appearing.
            if (staysInWindow || Scroll().IsInWindow(targetListIndex)) {
                PlayAnimationForItemInQueue(moved->listItem, Step::Appear, targetListIndex);
            } else {
                Scroll().ReleaseItem(*moved);
            }
        });
    } else {
        // The entry had no row to slide out, so one is made at the target and only slides in.
        scroll.ForceSpawnItem(targetListIndex, false);
        PlayAnimationForItemInQueue(moved->listItem, Step::Appear, targetListIndex);
    }
    for (const int index : IndicesBetween(listIndex, targetListIndex)) BumpToPlace(index);
}

void LoopScrollAnimaionController::AnimatedMoveItemHighlightedWithAutofocus(int listIndex, int targetListIndex,
                                                                            ItemCallback onBeforeItemScaleUp,
                                                                            ItemCallback onBeforeItemScaleBack,
                                                                            ItemCallback onOtherItemDidMoveDown,
                                                                            Callback onDone) {
    LoopScroll& scroll = Scroll();
    const int count = scroll.contentModel.size();
    // A target past the end means the last entry. An empty list gives -1, which ends the call
    // below with only the callback.
    targetListIndex = std::min(targetListIndex, count - 1);
    if (listIndex == targetListIndex || listIndex < 0 || listIndex >= count || targetListIndex < 0) {
        if (onDone) onDone();
        return;
    }
    scroll.RefreshVisibleLayoutIfNeeded();
    // Worked out before the jump and the model change; the content glides to this position later.
    const float endPosition =
        scroll.CalcContentLocalPositionAtNormalizedPosition(scroll.CalcNormalizedItemPosition(targetListIndex));
    // Jumps to the entry, so that the refresh below gives it a row if it had none.
    scroll.SetContentNormalizedPosition(scroll.CalcNormalizedItemPosition(listIndex));
    scroll.RefreshVisibleListItemsAndLayout();

    const HighlightedMove move{scroll.listInstances()[listIndex], RowAt(listIndex), listIndex, targetListIndex, count,
                               std::move(onOtherItemDidMoveDown), std::move(onDone)};
    move.instance->isAnimating = true;
    if (onBeforeItemScaleUp) onBeforeItemScaleUp(move.item);
    _highlighted = move.item;
    KeepHighlightedOnTop();
    // The model takes its final order now, but the passed rows stay where they are until
    // FinishHighlightedMove slides them.
    scroll.ChangeModelItemListIndex(listIndex, targetListIndex);
    PlayAnimationForItemInQueue(move.item, Step::ScaleUp, listIndex, 0, [=, this] {
        // This step joins the row's queue and starts when the callback returns. The content glides
        // with the same duration and easing, so the row and the viewport travel together.
        PlayAnimationForItemInQueue(move.item, Step::MoveFarSmooth, move.to, 0, [=] {
            if (onBeforeItemScaleBack) onBeforeItemScaleBack(move.item);
        });
        AnimateScrollMotionToLocalPosition(endPosition, Settings.animatedMoveFarSmoothDuration,
                                           Settings.animatedMoveFarSmoothEasingType,
                                           [this, move] { FinishHighlightedMove(move); });
    });
}

void LoopScrollAnimaionController::KeepHighlightedOnTop() {
    if (_highlighted) _highlighted->GetNode().SetAsLastSibling();
}

void LoopScrollAnimaionController::FinishHighlightedMove(HighlightedMove move) {
    _highlighted = nullptr;
    // Until this runs, the list can neither release nor replace the row. It waits for the scaling
    // back, but not for the passed rows.
    const auto finish = [move] {
        move.instance->isAnimating = false;
        if (move.onDone) move.onDone();
    };
    if (!GetNode().IsActiveInTree() || !move.item || !move.item->GetNode().IsActiveInTree()) return finish();
    PlayAnimationForItemInQueue(move.item, Step::ScaleToNormal, move.to, 0, finish);

    const int count = Scroll().contentModel.size();
    if (count != move.count)
        Log::Error("Scroll list count changed during animation. Prev count={}, current={}", move.count, count);
    // The caller has ruled out equal indices, so this does not divide by zero. A duration of 0.4
    // over 4 entries gives 0.1, and their rows start at 0, 0.1, 0.2 and 0.3.
    const float interval = Settings.animatedMoveWithBumpDuration / std::abs(move.to - move.from);
    std::vector<Ref<LoopScrollListItem>> passed;
    for (const int index : IndicesBetween(move.from, move.to)) {
        if (index >= count) continue;
        PlayAnimationForItemInQueue(RowAt(index), Step::MoveWithBump, index, passed.size() * interval);
        // Added after its size has served as the delay factor, so the first row starts at once.
        // Entries without a row are added too, which keeps the rhythm of the reports.
        passed.emplace_back(RowAt(index));
    }
    if (move.onOtherItemDidMoveDown)
        StartRoutine(ReportPassedItems(std::move(passed), interval, move.onOtherItemDidMoveDown));
}

// Reports each passed row as its slide is due to start: the first at once, the others one interval
// apart. The arguments are held by value because the routine outlives the call that starts it.
Routine LoopScrollAnimaionController::ReportPassedItems(std::vector<Ref<LoopScrollListItem>> items, float interval,
                                                        ItemCallback callback) {
    for (const auto& item : items) {
        callback(item);
        co_await Seconds(interval);
    }
}

void LoopScrollAnimaionController::AnimateScrollMotionToLocalPosition(float localPositionY, float duration, Ease ease,
                                                                      Callback onDone) {
    Node& content = Scroll().content();
    // The target is a local position, but Slide sets the node's Position, so the difference
    // between the two is added. With a position of 120, a local position of 20 and a target of
    // 300, y is 400.
    const float y = content.Position().y + localPositionY - content.LocalPosition().y;
    _currentContentTween = Slide(content, Y, y, duration).SetEase(ease);
    if (onDone) _currentContentTween.OnComplete(this, std::move(onDone));
}

void LoopScrollAnimaionController::StopAllAnimations() {
    // The tweens are gathered first, because completing one runs FinishStep, which changes
    // _currentAnimations.
    std::vector<Tween> running;
    for (const auto& queue : _currentAnimations) running.push_back(queue->tween);
    for (const Tween& tween : running) tween.Complete();
    // Comes after the rows, since completing a scale-up step starts the content's glide. The
    // member is emptied first, so a tween started by the callback is not overwritten.
    std::exchange(_currentContentTween, {}).Complete();
}

}  // namespace QFN
