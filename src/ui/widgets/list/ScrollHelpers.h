#pragma once

// Small companions of scroll views and lists.

#include <vector>

#include "engine/ui/ScrollView.h"

namespace QFN {

class PageSnap;

/// Switches the registered rows of an ordinary scroll view off while they lie outside its mask.
class AutoDisableNotVisibleListItemsInScrollWithMask : public Component {
public:
    static void Describe(TypeBuilder<AutoDisableNotVisibleListItemsInScrollWithMask>& type);

    /// A layout group closes the gap of a hidden child, so register a node inside the row.
    void RegisterTargetListItem(Node& item);
    void Clear() { _listItems.clear(); }
    void ClearDestroyed() { std::erase(_listItems, nullptr); }

private:
    void Update() override;

    Ref<Node> _maskRect;
    /// Added to each row's size before the test.
    float _xExpand = 0, _yExpand = 0;
    std::vector<Ref<Node>> _listItems;
};

/// Passes the drags on its node to a scroll view behind it, and reports the taps.
class ScrollHelper : public Component, public IDragHandler, public IClickHandler {
public:
    static void Describe(TypeBuilder<ScrollHelper>& type);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    /// With the point on the screen.
    Signal<Vec2> OnClick;

private:
    Ref<ScrollView> _anotherRect;
    Ref<PageSnap> _scrollSnap;
    bool _isDragged = false;
};

/// A scroll view that only code moves.
class ScrollRectNoTouchInput : public ScrollView {
public:
    [[nodiscard]] bool WantsDrag(const PointerEvent&) const override { return false; }
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override {}
    void OnWheel(float) override {}
};

/// Fills the LoopScroll on its node from the first entry.
class InitOnStartAdvanced : public Component {
    void OnStart() override;
};

}  // namespace QFN
