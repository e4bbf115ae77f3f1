// Where a LoopScroll's content is, and how drags, glides and jumps move it.

#include <algorithm>

#include "base/Math.h"
#include "core/scene/NodeExtensions.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/Runtime.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

namespace {

/// Less than this is no movement.
constexpr float Slack = 0.01f;

}  // namespace

float LoopScroll::ViewHeight() const { return _viewRect->Size().y; }

float LoopScroll::contentPosition() const { return _content->Position().y; }

void LoopScroll::SetContentPosition(float y) {
    if (y != contentPosition()) _content->SetY(y);
}

void LoopScroll::RefreshBounds() {
    _viewBounds = _viewRect->LocalRect();
    RefreshContentBounds();
}

// Shifts the content's own rectangle by its local position, so scale and rotation are not counted.
void LoopScroll::RefreshContentBounds() {
    const Rect& own = _content->LocalRect();
    const Vec2 position = _content->LocalPosition();
    _contentBounds = Rect::FromMinMax(own.Min() + position, own.Max() + position);
}

// Subtracting the result from the content's position brings it back in bounds. With a view from
// -200 to 200 and content 1000 high, a content top at 150 gives -50, and a top at 900 puts the
// bottom at -100 and gives 100. Content no taller than the view is held to the top edge in both
// directions.
float LoopScroll::CalcContentOutOfBoundsOffset() const {
    const float pastTop = _contentBounds.Max().y - _viewBounds.Max().y;
    if (pastTop < 0 || _contentBounds.height <= _viewBounds.height) return pastTop;
    return std::max(_contentBounds.y - _viewBounds.y, 0.0f);
}

// The offsets hold one entry more than there are rows, the last being the total height. With
// offsets 0, 110, 220, 330, index 5 is limited to 2 and gives -220.
Vec2 LoopScroll::GetListItemContentTargetAnchoredPosition(int listIndex) const {
    return {0, -OffsetOf(std::min<int>(listIndex, std::ssize(_itemsOffsets) - 2))};
}

// Half the view height is the position at which the content's top meets the view's top. For an
// offset of 220, a wanted depth of 50 and a view of 400, the result is 370.
float LoopScroll::CalcContentLocalPositionWhenListItemAtPosition(int itemIndex, float itemLocalPosition) const {
    const float offset = itemIndex < std::ssize(_itemsOffsets) - 1 ? OffsetOf(itemIndex) : 0;
    return offset - itemLocalPosition + ViewHeight() / 2;
}

float LoopScroll::CalcNormalizedItemPosition(int listIndex) const {
    const float height = ViewHeight(), range = _itemsOffsets.back() - height;
    // A list that fits its view has nothing to scroll, and the division at the end needs a range
    // above zero.
    if (height <= 0 || range < Slack) return 0;
    const float centre = (OffsetOf(listIndex) + OffsetOf(listIndex + 1)) / 2;
    float top = std::clamp(centre - height / 2, 0.0f, range);
    // The entry that the viewport's top edge would cut shows whole, or goes out of sight where showing it would push
    // the centred one out at the bottom: a list that opens on a row near its top shows its first row whole.
    const int cut = static_cast<int>(std::ranges::upper_bound(_itemsOffsets, top) - _itemsOffsets.begin()) - 1;
    // Ten rows of 110 in a view of 400 give a range of 700. Row 5 has its centre at 605, so top is
    // 405 and cuts row 3, which starts at 330. Rows 3 to 5 take 330 and fit, so top becomes 330. A
    // row taller than the view is itself the cut one and stays centred.
    if (OffsetOf(cut) < top - Slack) {
        if (OffsetOf(listIndex + 1) - OffsetOf(cut) <= height + Slack) {
            top = OffsetOf(cut);
        } else if (OffsetOf(cut + 1) <= OffsetOf(listIndex) + Slack) {
            top = std::min(OffsetOf(cut + 1), range);
        }
    }
    return Clamp01(top / range);
}

float LoopScroll::CalcContentLocalPositionAtNormalizedPosition(float normalizedPosition) const {
    return ViewHeight() / 2 + normalizedPosition * std::max(_itemsOffsets.back() - ViewHeight(), 0.0f);
}

void LoopScroll::SetContentNormalizedPosition(float normalizedPosition) {
    const float y = CalcContentLocalPositionAtNormalizedPosition(Clamp01(normalizedPosition));
    _content->SetLocalPosition(Vec2(_content->LocalPosition().x, y));
    // Otherwise an earlier glide would carry the content away from the place just set.
    _velocity = 0;
}

void LoopScroll::OnBeginDrag(const PointerEvent& event) {
    _dragStartPos = event.PositionIn(*_viewRect).value_or(Vec2(0)).y;
    _contentStartPos = contentPosition();
    _offsetAtStartPos = CalcContentOutOfBoundsOffset() >= 0 ? 1 : -1;
    _isDragging = true;
    onDragStarted();
}

void LoopScroll::OnDrag(const PointerEvent& event) {
    const auto pointer = event.PositionIn(*_viewRect);
    if (!pointer) return;
    float distance = pointer->y - _dragStartPos;
    if (_restrictionType == ScrollRestrictionType::Elastic) {
        RefreshContentBounds();
        const float overshoot = std::abs(CalcContentOutOfBoundsOffset());
        // A changed overshoot anchors the drag anew at the present pointer and content, so this
        // event moves nothing.
        if (overshoot != _offsetAtStartPos) {
            _offsetAtStartPos = overshoot;
            _contentStartPos = contentPosition();
            _dragStartPos = pointer->y;
            distance = 0;
        }
        // Resistance grows with the overshoot: at 100 past the edge of a 400 view, with a
        // multiplier of 1, the divisor is 2.5 and a drag of 50 moves 20.
        if (overshoot >= Slack) distance /= 1 + 0.5f * std::abs(12 * _elasticicOffsetMlt * overshoot / ViewHeight());
    }
    if (std::abs(distance) >= Slack) SetContentPosition(_contentStartPos + distance);
    for (auto* row : GetComponentsInFirstGenerationChildren<LoopScrollListItem>(*_content)) row->OnDragEvent(event);
}

// The bounds come first because the velocity step reads its offset from them, and the rows last so
// that they match the moved content. A zero delta is skipped since the step divides by it.
void LoopScroll::LateUpdate() {
    RefreshBounds();
    if (Time::Delta() > 0) UpdateContentVelocityStep(Time::Delta());
    RefreshVisibleListItemsAndLayout();
}

void LoopScroll::UpdateContentVelocityStep(float seconds) {
    const float offset = CalcContentOutOfBoundsOffset();
    float y = contentPosition();
    if (_isDragging) {
        if (_inertia) _velocity = Lerp(_velocity, (y - _previousPosition) / seconds, Clamp01(10 * seconds));
    } else if (_restrictionType == ScrollRestrictionType::Elastic && std::abs(offset) >= Slack) {
        y = SmoothDamp(y, y - offset, _velocity, _elasticity, seconds);
    } else {
        // Raising the rate to the elapsed seconds makes the slowdown independent of the frame
        // rate.
        _velocity *= _inertia ? std::pow(_deAccelerationRate, seconds) : 0;
        if (std::abs(_velocity) < 1) _velocity = 0;
        y += _restrictionType == ScrollRestrictionType::Clamped ? -offset : _velocity * seconds;
    }
    SetContentPosition(_previousPosition = y);
}

}  // namespace QFN
