#pragma once

#include "engine/input/Pointer.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class ScrollView;

/// Brings the scroll view on its node to rest with a page in the middle. The pages are the content's active children,
/// from the left or from the top.
class PageSnap : public Component, public IDragHandler, public IWheelHandler {
public:
    static void Describe(TypeBuilder<PageSnap>& type);

    [[nodiscard]] ScrollView& Scroll() const;
    /// The page that it rests on or is heading for; during a drag, the nearest one.
    [[nodiscard]] int CurrentPage() const { return _page; }
    /// The page nearest the middle as the content stands now, also while it moves.
    [[nodiscard]] int ShownPage() const { return NearestPage(0); }
    /// Moving on by itself towards the current page.
    [[nodiscard]] bool IsSettling() const { return _isSettling; }

    /// Clamped to the pages that there are.
    void GoToPage(int page, bool animated = true);
    /// Leaves the content where it is.
    void StopSettling() { _isSettling = false; }
    /// After pages were added or removed: arranges them, and jumps to the current one.
    void Refresh() { GoToPage(_page, false); }

    [[nodiscard]] bool WantsDrag(const PointerEvent&) const override { return false; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(float notches) override;

    Signal<int> onPageChanged;
    /// It has come to rest after moving.
    Signal<int> onSnapped;
    Signal<> onDragStarted;

    /// Whether it places the pages and sizes the content itself, so that the first and last can reach the middle.
    bool arrange = true;
    /// From one page to the next when it does; 0 for the viewport's length.
    float pageLength = 0;
    float settleSeconds = 0.12f;

private:
    void OnStart() override { Refresh(); }
    void OnRectChanged() override { _isStale = true; }
    void LateUpdate() override;

    [[nodiscard]] int Axis() const;
    [[nodiscard]] std::vector<Node*> Pages() const;
    [[nodiscard]] int NearestPage(float ahead) const;
    void Arrange() const;
    void SetPage(int page);

    int _page = 0, _pageAtGrab = 0;
    bool _isSettling = false, _isStale = false;
    float _speed = 0;
};

}  // namespace QFN
