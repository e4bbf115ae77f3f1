#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/system/Settings.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

QFN_ENUM(ScrollAnimatedMotionType, int, Remove, MoveWithBump, MoveSmooth, Appear, ScaleUp, ScaleToNormal,
         MoveFarWithBump, MoveFarSmooth);

/// Moves the rows of the LoopScroll on its node when the list's order changes. Each row has a queue of steps. Give it
/// callbacks made with Bind; any may be empty.
class LoopScrollAnimaionController : public Component {
public:
    using Callback = std::function<void()>;
    using ItemCallback = std::function<void(LoopScrollListItem*)>;

    static void Describe(TypeBuilder<LoopScrollAnimaionController>& type);

    [[nodiscard]] bool IsPlayingAnimation() const { return !_currentAnimations.empty(); }
    /// The step heads for where that index lies now.
    void PlayAnimationForItemInQueue(LoopScrollListItem* item, ScrollAnimatedMotionType action, int targetListIndex,
                                     float delay = 0, Callback onDone = {});
    [[nodiscard]] float GetRegularMoveStartDelayForItem(LoopScrollListItem* item) const;

    /// These three change the list's model too.
    void AnimatedRemoveItem(int listIndex);
    void AnimatedMoveItemToPosition(int listIndex, int targetListIndex);
    /// The row grows, travels with the viewport following, and shrinks. `onOtherItemDidMoveDown` comes for each entry
    /// that it passed, with null for one that has no row.
    void AnimatedMoveItemHighlightedWithAutofocus(int listIndex, int targetListIndex,
                                                  ItemCallback onBeforeItemScaleUp = {},
                                                  ItemCallback onBeforeItemScaleBack = {},
                                                  ItemCallback onOtherItemDidMoveDown = {}, Callback onDone = {});
    void AnimateScrollMotionToLocalPosition(float localPositionY, float duration, Ease ease, Callback onDone = {});
    /// Jumps to the end of what is moving now.
    void StopAllAnimations();

    ScrollListAnimationSettings Settings;

private:
    struct AnimationAction {
        ScrollAnimatedMotionType Action;
        float Delay;
        Vec2 CachedTargetItemPosition;
        Callback OnDone;
    };
    struct RowQueue {
        Ref<LoopScrollListItem> item;
        std::deque<AnimationAction> steps;
        Tween tween;
    };
    struct HighlightedMove {
        LoopScroll::Instance instance;
        Ref<LoopScrollListItem> item;
        int from, to, count;
        ItemCallback onOtherItemDidMoveDown;
        Callback onDone;
    };

    void OnWake() override;
    void OnDisable() override { StopAllAnimations(); }

    [[nodiscard]] LoopScroll& Scroll() const;
    [[nodiscard]] LoopScrollListItem* RowAt(int index) const;
    void StartStep(const std::shared_ptr<RowQueue>& queue);
    void FinishStep(const std::shared_ptr<RowQueue>& queue);
    void OnItemReleased(LoopScrollListItem& item);
    [[nodiscard]] Tween MakeTween(LoopScrollListItem& item, const AnimationAction& step) const;
    void BumpToPlace(int index);
    void FinishHighlightedMove(HighlightedMove move);
    void KeepHighlightedOnTop();
    static Routine ReportPassedItems(std::vector<Ref<LoopScrollListItem>> items, float interval, ItemCallback callback);

    std::vector<std::shared_ptr<RowQueue>> _currentAnimations;
    Tween _currentContentTween;
    Ref<LoopScrollListItem> _highlighted;
};

}  // namespace QFN
