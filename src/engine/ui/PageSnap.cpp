/*
 * Moves a scroll view's content so that one page comes to rest in the middle. Drags and the wheel
 * choose a page, and GoToPage arranges the pages and either jumps there or leaves the way to
 * LateUpdate, which eases the content along frame by frame. Meanwhile it halts the scroll view's
 * own movement, since both write the content's position. The current page changes when a move
 * begins, and onSnapped follows when an animated one ends.
 */
#include "engine/ui/PageSnap.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace QFN {
namespace {

/// A release at this speed, in units a second, turns the page however short the drag was.
constexpr float FlickSpeed = 400;
/// A faster one reaches as far as it would glide in this time.
constexpr float GlideSeconds = 0.12f;

}  // namespace

void PageSnap::Describe(TypeBuilder<PageSnap>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(arrange, pageLength, settleSeconds);
}

ScrollView& PageSnap::Scroll() const { return GetNode().Require<ScrollView>(); }

int PageSnap::Axis() const { return Scroll().horizontal ? 0 : 1; }

std::vector<Node*> PageSnap::Pages() const { return Layout::Items(*Scroll().content); }

// The content is one viewport longer than the way from the first page's middle to the last's, so
// both can be centred. Three pages 400 apart in a view of 600 give 800 + 600 = 1400, with middles
// at -400, 0 and 400 from the content's own.
void PageSnap::Arrange() const {
    Layout::Flush();
    if (!arrange) return;
    const int axis = Axis();
    const auto pages = Pages();
    const float view = Scroll().Viewport().Size()[axis], step = pageLength > 0 ? pageLength : view;
    // Without pages the unsigned difference wraps round, turns into -1 as an int and is raised to
    // 0.
    const float span = step * std::max<int>(0, pages.size() - 1);
    Node& content = *Scroll().content;
    Vec2 size = content.Size();
    size[axis] = view + span;
    content.SetSize(size);

    for (size_t i = 0; i < pages.size(); ++i) {
        Vec2 center = content.LocalRect().Center(), pageSize = pages[i]->Size();
        // In a column the sign flips, as the first page belongs at the top, where y is high.
        center[axis] += (step * i - span / 2) * (axis == 0 ? 1 : -1);
        if (pages[i]->AnchorMin()[axis] != pages[i]->AnchorMax()[axis] || pageLength <= 0) pageSize[axis] = step;
        Layout::Place(*pages[i], Rect::FromMinMax(center - pageSize / 2.0f, center + pageSize / 2.0f));
    }
}

void PageSnap::GoToPage(int page, bool animated) {
    Arrange();
    _isStale = false;
    const auto pages = Pages();
    page = std::clamp(page, 0, std::max(0, static_cast<int>(pages.size()) - 1));
    _isSettling = animated;
    if (!animated && !pages.empty()) Scroll().Reveal(*pages[page]);
    SetPage(page);
}

void PageSnap::SetPage(int page) {
    if (std::exchange(_page, page) != page) onPageChanged(page);
}

// `ahead` is how far the content is still expected to travel. On a tie the earlier page wins, and
// without pages the result is 0.
int PageSnap::NearestPage(float ahead) const {
    const auto pages = Pages();
    const int axis = Axis();
    const float at = Scroll().content->Position()[axis] + ahead;
    const auto distance = [&](const Node* page) { return std::abs(Scroll().PositionShowing(*page)[axis] - at); };
    return static_cast<int>(std::ranges::min_element(pages, {}, distance) - pages.begin());
}

void PageSnap::OnBeginDrag(const PointerEvent&) {
    StopSettling();
    // OnDrag changes `_page` on the way, and OnEndDrag has to know where the drag began.
    _pageAtGrab = _page;
    onDragStarted();
}

void PageSnap::OnDrag(const PointerEvent&) { SetPage(NearestPage(0)); }

void PageSnap::OnEndDrag(const PointerEvent&) {
    _speed = Scroll().velocity[Axis()];
    int page = NearestPage(_speed * GlideSeconds);
    // The next page comes in as the content moves left or up, so by a negative speed in x but a
    // positive one in y. At -500 in x the glide looks only 60 units ahead; if that is still the
    // first page, the flick turns it. GoToPage clamps the result.
    if (page == _pageAtGrab && std::abs(_speed) > FlickSpeed) page += (_speed < 0) == (Axis() == 0) ? 1 : -1;
    GoToPage(page);
}

void PageSnap::OnWheel(float notches) {
    if (notches != 0 && Scroll().IsActiveAndEnabled()) GoToPage(_page + (notches < 0 ? 1 : -1));
}

void PageSnap::LateUpdate() {
    // A resize keeps the page: a running move goes on to its new goal, and content at rest jumps.
    if (_isStale) GoToPage(_page, _isSettling);
    if (!_isSettling || Scroll().IsDragging()) return;
    const auto pages = Pages();
    if (_page >= std::ssize(pages)) return StopSettling();

    ScrollView& scroll = Scroll();
    scroll.StopMovement();
    const int axis = Axis();
    const Vec2 goal = scroll.PositionShowing(*pages[_page]);
    Vec2 position = scroll.content->Position();
    position[axis] = SmoothDamp(position[axis], goal[axis], _speed, settleSeconds, Time::RealDelta());
    _isSettling = std::abs(position[axis] - goal[axis]) > 0.5f;
    scroll.content->SetPosition(_isSettling ? position : goal);
    // Settling has ended before the signal, so a handler may start the next move.
    if (_isSettling) return;
    _speed = 0;
    onSnapped(_page);
}

}  // namespace QFN
