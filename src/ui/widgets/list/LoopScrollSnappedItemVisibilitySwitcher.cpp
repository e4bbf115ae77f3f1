#include "ui/widgets/list/LoopScrollSnappedItemVisibilitySwitcher.h"

#include "assets/pools/SimpleGOPool.h"
#include "base/Log.h"
#include "core/scene/NodeExtensions.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "ui/widgets/list/LoopScroll.h"
#include "ui/widgets/list/LoopScrollListItem.h"

namespace QFN {

using Switcher = LoopScrollSnappedItemVisibilitySwitcher;

/// What is left open between a pinned copy and the rows that it cuts off, so that it reads as the list's edge.
constexpr float CopyGap = 14;

void Switcher::Describe(TypeBuilder<Switcher>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_listItemPrefab, _topSnappedItemRoot, _bottomSnappedItemRoot, _loopScroll);
    type.Optional({"_listItemPrefab", "_topSnappedItemRoot", "_bottomSnappedItemRoot", "_loopScroll"});
}

bool Switcher::FindList() {
    if (!_loopScroll) _loopScroll = GetNode().Get<LoopScroll>();
    if (!_loopScroll) Log::Error("LoopScroll not found on gameObject.");
    return _loopScroll;
}

bool Switcher::isInitialized() const {
    return (_top.isAllowed || _bottom.isAllowed) && (_top.copy || _bottom.copy) && _loopScroll &&
           std::ssize(_loopScroll->contentModel) > MIN_ITEMS_COUNT;
}

void Switcher::SetTargetListItemsIndex(int targetListIndex, bool snapToTop, bool snapToBottom) {
    if (targetListIndex < 0 || !FindList()) return Clear();
    _top.isAllowed = snapToTop;
    _bottom.isAllowed = snapToBottom;
    _currentListIndex = targetListIndex;
    _loopScroll->onContentSizeChangedEvent.RemoveAll(this);
    _loopScroll->onContentSizeChangedEvent.Add(this, &Switcher::RecalculateContentPositionThresholds);
    RecalculateContentPositionThresholds();
    SetEnabled(isInitialized());
    RefreshSnappedItemsVisibilityState();
}

void Switcher::Clear() {
    for (Side* side : {&_top, &_bottom}) {
        if (const Ref<Node> copy = std::exchange(*side, {}).copy) SimpleGOPool::Instance().ReturnObjectToPool(*copy);
    }
    SetEnabled(false);
}

void Switcher::RecalculateContentPositionThresholds() {
    Prepare(_top, _topSnappedItemRoot);
    Prepare(_bottom, _bottomSnappedItemRoot);
}

void Switcher::Prepare(Side& side, Node* root) {
    if (!side.isAllowed || !root) return;
    side.threshold = GetContentSnapPosition(*root);
    const Prefab prefab = _prefab ? _prefab : Prefab(_listItemPrefab);
    if (!side.copy && prefab) side.copy = &InstantiateSnappedItem(prefab, *root);
}

float Switcher::GetContentSnapPosition(const Node& snapPivotRect) const {
    const float belowTop = snapPivotRect.Parent()->LocalRect().Max().y - snapPivotRect.LocalPosition().y;
    return _loopScroll->CalcContentLocalPositionWhenListItemAtPosition(_currentListIndex, belowTop);
}

Node& Switcher::InstantiateSnappedItem(const Prefab& prefab, Node& root) {
    Node& copy = SimpleGOPool::Instance().GetObjectFromPool(prefab);
    auto& item = copy.Require<LoopScrollListItem>();
    item.ResetScale();
    copy.SetActive(false);
    copy.SetParent(&root);
    copy.SetAnchors({0, 1}, {0, 1});
    copy.SetPivot({0, 1});
    copy.SetPosition({0, 0});
    copy.SetWidth(root.Size().x);
    copy.SetAngles(Vec3(0));
    return copy;
}

void Switcher::RefreshSnappedItemsVisibilityState() {
    if (!_loopScroll) return;
    const bool shows = IsEnabled() && !isPaused;
    const float y = _loopScroll->content().LocalPosition().y;
    SetActiveSafe(_top.copy, shows && _top.isAllowed && y > _top.threshold);
    SetActiveSafe(_bottom.copy, shows && _bottom.isAllowed && y < _bottom.threshold);
    ClipRowsAtCopies();
}

void Switcher::ClipRowsAtCopies() {
    Node* rows = _loopScroll ? _loopScroll->content().Parent() : nullptr;
    auto* clip = rows ? rows->Get<RectClip>() : nullptr;
    if (!clip) return;
    if (!_restingClip) _restingClip = clip->padding;
    clip->padding = *_restingClip;
    // The cut lies on a row's edge as the list rests at the end away from the copy (its top for the copy below it, its
    // bottom for the copy above), so that there the rows show whole, with the well between them and the copy; a
    // scrolled list cuts its rows there as a window's edge does.
    const Rect area = rows->LocalRect();
    if (_top.copy && _top.copy->IsActiveInTree()) {
        const float below = rows->ToLocal(_top.copy->ToWorld(Vec2(0, _top.copy->LocalRect().y))).y;
        clip->padding.top = area.height - RowEdgeFromBottom(below - CopyGap - area.y);
    }
    if (_bottom.copy && _bottom.copy->IsActiveInTree()) {
        const float above = rows->ToLocal(_bottom.copy->ToWorld(Vec2(0, _bottom.copy->LocalRect().Max().y))).y;
        clip->padding.bottom = area.height - RowEdgeFromTop(area.Max().y - above - CopyGap);
    }
}

float Switcher::RowEdgeFromTop(float depth) const {
    float edge = 0;
    for (int index = 1; index <= std::ssize(_loopScroll->contentModel); ++index) {
        const float end = _loopScroll->OffsetOf(index);
        if (end > depth) break;
        edge = end;
    }
    // Not even one whole row fits: cut at the copy itself.
    return edge > 0 ? edge : depth;
}

float Switcher::RowEdgeFromBottom(float height) const {
    const int count = static_cast<int>(std::ssize(_loopScroll->contentModel));
    const float total = _loopScroll->OffsetOf(count);
    // A list shorter than its window rests at its top whichever way it is pulled.
    if (total <= _loopScroll->viewRect().Size().y) return height;
    float edge = 0;
    for (int index = count - 1; index >= 0; --index) {
        const float start = total - _loopScroll->OffsetOf(index);
        if (start > height) break;
        edge = start;
    }
    return edge > 0 ? edge : height;
}

float Switcher::GetTopAnchor() const { return _top.copy ? _top.copy->WorldPosition().y : INFINITY; }

float Switcher::GetBottomAnchor() const { return _bottom.copy ? _bottom.copy->WorldPosition().y : -INFINITY; }

void Switcher::OnEnable() {
    if (!FindList() || !isInitialized()) SetEnabled(false);
}

void Switcher::OnDisable() {
    SetActiveSafe(_top.copy, false);
    SetActiveSafe(_bottom.copy, false);
    ClipRowsAtCopies();
}

void Switcher::Update() {
    if (!isPaused) RefreshSnappedItemsVisibilityState();
}

}  // namespace QFN
