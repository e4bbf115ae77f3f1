/*
 * Hides scroll view rows outside a mask, forwards drags to a scroll view behind, and starts a
 * list. The hiding runs each frame over registered nodes, while the forwarding keeps a drag flag
 * so that a drag is not also reported as a tap.
 */
#include "ui/widgets/list/ScrollHelpers.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/PageSnap.h"
#include "ui/widgets/list/LoopScroll.h"

namespace QFN {

void AutoDisableNotVisibleListItemsInScrollWithMask::Describe(
    TypeBuilder<AutoDisableNotVisibleListItemsInScrollWithMask>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_maskRect, _xExpand, _yExpand);
}

void AutoDisableNotVisibleListItemsInScrollWithMask::RegisterTargetListItem(Node& item) {
    ClearDestroyed();
    _listItems.emplace_back(&item);
}

void AutoDisableNotVisibleListItemsInScrollWithMask::Update() {
    if (!_maskRect) return SetEnabled(false);
    // Destroyed rows must go before the loop, which uses every entry without a null check.
    ClearDestroyed();
    const Rect mask = _maskRect->WorldRect();
    // Half goes to each side: an expansion of 20 adds 10 left and 10 right.
    const Vec2 margin = Vec2(_xExpand, _yExpand) / 2.0f;
    for (size_t i = 0; i < _listItems.size(); ++i) {
        const Rect box = _listItems[i]->WorldRect();
        const Vec2 a = box.Min() - margin, b = box.Max() + margin;
        // A negative expansion larger than the row swaps the corners, so they are put in order
        // again.
        _listItems[i]->SetActive(Rect::FromMinMax(glm::min(a, b), glm::max(a, b)).Overlaps(mask));
    }
}

void ScrollHelper::Describe(TypeBuilder<ScrollHelper>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_anotherRect, _scrollSnap);
    type.Optional({"_scrollSnap"});
}

// The page snap behind learns of the drag as the scroll view does: it brings a page to the middle when the drag ends.
void ScrollHelper::OnBeginDrag(const PointerEvent& event) {
    _anotherRect->OnBeginDrag(event);
    if (_scrollSnap) _scrollSnap->OnBeginDrag(event);
}

void ScrollHelper::OnDrag(const PointerEvent& event) {
    _isDragged = true;
    // Settling ends before the scroll view moves, so the two do not pull against each other.
    if (_scrollSnap) _scrollSnap->StopSettling();
    _anotherRect->OnDrag(event);
    if (_scrollSnap) _scrollSnap->OnDrag(event);
}

void ScrollHelper::OnEndDrag(const PointerEvent& event) {
    _isDragged = false;
    _anotherRect->OnEndDrag(event);
    if (_scrollSnap) _scrollSnap->OnEndDrag(event);
}

void ScrollHelper::OnPointerClick(const PointerEvent& event) {
    if (_isDragged || event.isDragging) return;
    // A tap also halts a glide, before the listeners hear of it.
    _anotherRect->StopMovement();
    OnClick(event.position);
}

void InitOnStartAdvanced::OnStart() {
    auto& list = GetNode().Require<LoopScroll>();
    list.ClearAllVisibleListItems();
    list.RefreshVisibleListItemsAndLayout();
}

}  // namespace QFN
