/*
 * Glides a ScrollView's content to a row, with one tween at a time. The position to reach comes
 * from the ScrollView, and the callback runs at once whenever no glide is needed or possible.
 */
#include "ui/widgets/layout/ScrollToAction.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace QFN {

ScrollToAction::ScrollToAction(ScrollView& scroller) : _scroller(&scroller) {}

float ScrollToAction::CentringY(const Node& row) const { return _scroller->PositionShowing(row).y; }

void ScrollToAction::DoScrollVertical(const Node* from, const Node* to, float durationMultiplier,
                                      std::function<void()> onScrollComplete) {
    _tween.Kill();
    if (!to || !_scroller || !_scroller->content) {
        if (onScrollComplete) onScrollComplete();
        return;
    }
    Node& content = *_scroller->content;
    _scroller->StopMovement();
    // Jumps before the distance is measured, so the duration counts from this row.
    if (from) content.SetY(CentringY(*from));
    const float target = CentringY(*to);
    // 3000 units take 1.5 seconds, while 400 would take 0.2 and are raised to 0.5. The multiplier
    // comes last, so it can go below that minimum.
    const float duration =
        std::max(std::abs(content.Position().y - target) / CenteringSpeed, MinDuration) * durationMultiplier;
    if (duration <= 0) {
        content.SetY(target);
        if (onScrollComplete) onScrollComplete();
        return;
    }
    _tween = Tweens::MoveY(content, target, duration).SetEase(Ease::InOutQuad);
    if (onScrollComplete)
        _tween.OnComplete(this, [onScrollComplete = std::move(onScrollComplete)] { onScrollComplete(); });
}

}  // namespace QFN
