/*
 * Pages a strip of banner cards on a countdown and keeps a row of dots in step with it. AddBanners
 * fills the strip and starts the countdown, Update runs it down and turns the page, and
 * PageChanged starts it again once a page rests. A touch during a turn stops the pages and is
 * remembered in _caught until a click, a drag, the lift of the finger or a reset clears it. While
 * pages settle, an invisible catcher lies over them so that the strip gets the tap in place of a
 * moving button.
 */
#include "economy/banners/BannerContainer.h"

#include <algorithm>

#include "economy/banners/BannerViews.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageSnap.h"
#include "engine/ui/ScrollView.h"

namespace QFN {

// Page dots

void PaginationToggleView::Describe(TypeBuilder<PaginationToggleView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_activeImage, _button);
}

void PaginationToggleView::SetActive(bool active) {
    _isActive = active;
    // Only the mark's alpha changes; the node stays active, so an unlit dot keeps its place and
    // its button.
    if (_activeImage) _activeImage->color.a = active ? 1.0f : 0.0f;
}

void PaginationToggleView::SetIndex(int index) {
    _index = index;
    // A place among siblings exists only under a parent, so a dot without one just remembers its
    // index.
    if (index >= 0 && GetNode().Parent()) GetNode().SetSiblingIndex(index);
}

void IPaginationView::Describe(TypeBuilder<IPaginationView>& type) { type.Extends<Component>(); }

void PaginationView::Describe(TypeBuilder<PaginationView>& type) { type.Extends<IPaginationView>(); }

void PaginationView::Setup(int elementCount, const Asset<Template>& prefab) {
    Release();
    // The pool is made once, from the first prefab given; later calls reuse it whatever prefab
    // they pass.
    if (!_paginationPool && prefab) _paginationPool.emplace(prefab, &GetNode(), 1);
    if (!_paginationPool) return;
    for (int i = 0; i < elementCount; ++i) {
        auto* dot = _paginationPool->Spawn<PaginationToggleView>();
        if (!dot) continue;
        dot->SetActive(false);
        dot->SetIndex(i);
        // The index is captured by value, so each dot reports its own page. Release takes the
        // handler off again; otherwise a dot reused from the pool would also report the page it
        // stood for before.
        if (Button* button = dot->GetButton()) button->onClick.Add(this, [this, i] { OnElementClicked(i); });
        _progressElementInstances.emplace_back(dot);
    }
}

void PaginationView::SetActiveIndex(int index) {
    // With no dots even index 0 is past the end, so an empty row is left alone.
    if (index == -1 || index == _activeIndex || index >= static_cast<int>(_progressElementInstances.size())) return;
    for (const auto& dot : _progressElementInstances)
        if (dot && dot->IsActive()) dot->SetActive(false);
    if (const auto& dot = _progressElementInstances[static_cast<size_t>(index)]) dot->SetActive(true);
    _activeIndex = index;
}

void PaginationView::Release() {
    for (const auto& dot : _progressElementInstances) {
        if (!dot) continue;
        if (Button* button = dot->GetButton()) button->onClick.RemoveAll(this);
        if (_paginationPool) _paginationPool->Release(dot->GetNode());
    }
    // Forgetting the index matters for the next Setup: its dots all start unlit, and a remembered
    // index would make SetActiveIndex ignore the page that has to be lit.
    _activeIndex = -1;
    _progressElementInstances.clear();
}

// The strip

void BannerContainer::Describe(TypeBuilder<BannerContainer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _bannerViewHandlerPrefab, _bannerPlacement, _horizontalScrollRect, _paginationView,
                _paginationPrefab, _autoScrollDueTime, _autoScrollDelayTime, _targetBannersNumber);
}

void BannerContainer::OnStart() {
    if (_paginationView) _paginationView->ElementClicked.Add(this, &BannerContainer::ToggleButtonClicked);
    if (_horizontalScrollRect) {
        _horizontalScrollRect->onSnapped.Add(this, &BannerContainer::PageChanged);
        _horizontalScrollRect->onDragStarted.Add(this, &BannerContainer::SelectionStarted);
        // Over the pages and under nothing else of the strip; a drag that starts on it still moves them.
        Node& catcher = Node::Create("turnCatcher");
        catcher.SetParent(&_horizontalScrollRect->GetNode(), false);
        catcher.Stretch();
        catcher.Add<HitArea>();
        // Starts inactive, since an active catcher would keep taps from the buttons of resting
        // cards.
        catcher.SetActive(false);
        _turnCatcher = &catcher;
        // Behind the cards, so that the whole strip knows the pointer over it and a drag on a card's face turns it.
        Node& area = Node::Create("pointerArea");
        area.SetParent(&_horizontalScrollRect->GetNode(), false);
        area.SetSiblingIndex(0);
        area.Stretch();
        area.Add<HitArea>();
    }
}

void BannerContainer::OnEnable() {
    // Where the pointer was before the strip showed is no mouse resting on it: a tap that opened the pop-up, say.
    _lastPointer = System<Input>().PointerPosition();
    _hovering = false;
}

void BannerContainer::TrackHover() {
    const Input& input = System<Input>();
    const Vec2 at = input.PointerPosition();
    // A release is looked at before movement, so the frame in which a finger lifts cannot count as
    // hovering.
    if (input.WasPointerReleased()) {
        _hovering = false;
    } else if (!input.IsPointerDown() && at != _lastPointer) {
        _hovering = true;
    }
    // Stored on every path, the release included, so that the next frame compares with where the
    // finger lifted and sees no movement.
    _lastPointer = at;
}

void BannerContainer::CatchTaps(bool turning) {
    if (_turnCatcher && _turnCatcher->IsActive() != turning) _turnCatcher->SetActive(turning);
}

void BannerContainer::OnPointerDown(const PointerEvent& event) {
    // Resting cards need no catching, and while the player drags, the scroll view already has the
    // pages in hand.
    if (_horizontalScrollRect && _horizontalScrollRect->IsSettling() && !_horizontalScrollRect->Scroll().IsDragging())
        Catch(event.position);
}

void BannerContainer::Catch(Vec2 screen) {
    if (!_horizontalScrollRect || !_root || _bannerItemsCount == 0) return;
    PageSnap& snap = *_horizontalScrollRect;
    // Both the snap and the scroll's own movement have to stop before Under measures where the
    // cards stand.
    snap.StopSettling();
    snap.Scroll().StopMovement();
    Caught caught = Under(screen);
    // On the card that came in, sooner after the turn began than a finger can answer it: it was aimed at the card
    // that rested, which is put back under it.
    if (_turnedFrom >= 0 && caught.page != _turnedFrom && _sinceTurn < ReactionSeconds) {
        // For example, the strip turns from card 2 to card 3 and a touch lands on card 3 after 0.2
        // seconds: card 2 is put back and the point is looked up again, now among card 2's
        // buttons. After 0.4 seconds or more the touch counts for card 3.
        snap.GoToPage(_turnedFrom, false);
        caught = Under(screen);
    }
    _turnedFrom = -1;
    _caught = caught;
    // The pages stand still now, so the catcher need not cover them; the touch itself is kept in
    // _caught.
    CatchTaps(false);
}

BannerContainer::Caught BannerContainer::Under(Vec2 screen) const {
    const PageSnap& snap = *_horizontalScrollRect;
    const auto local = PointerEvent{.position = screen}.PositionIn(snap.GetNode());
    const std::vector<Node*> pages = Layout::Items(*_root);
    // The page shown is the fallback for a point that lies on no card or cannot be mapped onto the
    // strip.
    Caught caught{.page = snap.ShownPage()};
    if (!local) return caught;
    const Vec2 at = Vec2(snap.GetNode().ToWorld(*local));
    for (size_t page = 0; page < pages.size(); ++page) {
        if (!pages[page]->WorldRect().Contains(at)) continue;
        caught.page = static_cast<int>(page);
        // If several buttons of a card lie under the point, the last one in the list is kept.
        for (Button* button : pages[page]->GetAllInChildren<Button>())
            if (button->GetNode().WorldRect().Contains(at)) caught.button = button;
    }
    return caught;
}

void BannerContainer::OnPointerClick(const PointerEvent& event) {
    if (!_caught) return;
    // Taking the value out empties _caught, so Update does not afterwards treat the same touch as
    // one that lifted without a tap.
    const Caught caught = *std::exchange(_caught, std::nullopt);
    if (_horizontalScrollRect) _horizontalScrollRect->GoToPage(caught.page);
    if (_paginationView) _paginationView->SetActiveIndex(caught.page);
    // The button never got this click, because the catcher or the movement of the pages came
    // between, so it is passed on by hand.
    if (caught.button) caught.button->OnPointerClick(event);
}

void BannerContainer::LetGo() {
    // _caught must hold a value here; Update checks that before it calls.
    const Caught caught = *std::exchange(_caught, std::nullopt);
    if (_horizontalScrollRect) _horizontalScrollRect->GoToPage(caught.page);
    if (_paginationView) _paginationView->SetActiveIndex(caught.page);
}

void BannerContainer::StopAtShownPage() {
    if (!_horizontalScrollRect || _bannerItemsCount == 0) return;
    const int page = _horizontalScrollRect->ShownPage();
    if (page < 0 || page >= _bannerItemsCount) return;
    // Dropped first, or Update would later send the strip on to the card that was touched.
    _caught.reset();
    _horizontalScrollRect->GoToPage(page, false);
    PageChanged(page);
}

void BannerContainer::OnDestroy() {
    if (_paginationView) _paginationView->ElementClicked.RemoveAll(this);
    if (_horizontalScrollRect) {
        _horizontalScrollRect->onSnapped.RemoveAll(this);
        _horizontalScrollRect->onDragStarted.RemoveAll(this);
    }
}

void BannerContainer::AddBanners(const std::vector<std::shared_ptr<Banner>>& banners) {
    std::vector<std::shared_ptr<Banner>> sorted;
    for (const auto& banner : banners)
        if (banner) sorted.push_back(banner);
    // Banners of equal order keep the order they were given in: orders 2, 1, 1 come out as the
    // second, the third and then the first. Only this batch is sorted, and its cards go in after
    // any that are already in the strip.
    std::ranges::stable_sort(sorted, {}, [](const std::shared_ptr<Banner>& banner) { return banner->SortOrder(); });
    if (_root && _bannerViewHandlerPrefab) {
        for (const auto& banner : sorted) {
            Node& holder = _bannerViewHandlerPrefab->Instantiate(_root.Get());
            if (auto* handler = holder.Get<BannerViewHandler>()) handler->Setup(banner);
        }
    }
    // No real count equals -1, so CountPages rebuilds the dots even if the number of cards is the
    // same as before.
    _bannerItemsCount = -1;
    CountPages();
    if (_horizontalScrollRect) {
        _horizontalScrollRect->GoToPage(0, false);
        _horizontalScrollRect->Refresh();
    }
    PageChanged(0);
    // Set after PageChanged, which has just put in the pause between pages; the first turn has a
    // delay of its own.
    _currentAutoScrollDelayTime = _autoScrollDueTime;
}

int BannerContainer::CurrentPage() const { return _horizontalScrollRect ? _horizontalScrollRect->CurrentPage() : 0; }

void BannerContainer::CountPages() {
    const int shown = _root ? static_cast<int>(Layout::Items(*_root).size()) : 0;
    // Update calls this every frame, so the dots are rebuilt only when the number of cards has
    // changed.
    if (shown == _bannerItemsCount) return;
    _bannerItemsCount = shown;
    if (!_paginationView) return;
    _paginationView->Setup(_bannerItemsCount, _paginationPrefab);
    // If the last of three cards goes while page 2 shows, the dot lit is min(2, 1) = 1. With no
    // cards left the result is -1, which the dots ignore.
    if (_horizontalScrollRect) _paginationView->SetActiveIndex(std::min(CurrentPage(), shown - 1));
}

void BannerContainer::PageChanged(int page) {
    // Once a page rests, a touch belongs to the card it lands on, and there is no earlier card to
    // go back to.
    _turnedFrom = -1;
    _isScrolling = false;
    _currentAutoScrollDelayTime = _autoScrollDelayTime;
    if (_paginationView) _paginationView->SetActiveIndex(page);
    CatchTaps(false);
}

void BannerContainer::Update() {
    TrackHover();
    _sinceTurn += Time::Delta();
    // A count of zero is not looked at again here: the strip stays idle until AddBanners fills it.
    if (_bannerItemsCount > 0) CountPages();
    // A finger that touches the strip as it turns, where no card's face is (among the dots, say), stops it there too.
    const Input& input = System<Input>();
    if (_horizontalScrollRect && _horizontalScrollRect->IsSettling() && !_horizontalScrollRect->Scroll().IsDragging() &&
        input.WasPointerPressed() && IsPointedAt())
        Catch(input.PointerPosition());
    // A caught finger that lifted without a tap, or left the strip, lets the pages go on to the card that it touched.
    if (_caught && !input.IsPointerDown() && !(_horizontalScrollRect && _horizontalScrollRect->Scroll().IsDragging()))
        LetGo();
    // Worked out afresh each frame, so the catcher also covers the glide after a drag and goes
    // away once the pages settle.
    CatchTaps(_horizontalScrollRect && _horizontalScrollRect->IsSettling() &&
              !_horizontalScrollRect->Scroll().IsDragging());
    // A drag holds the countdown where it is until the page comes to rest.
    if (_isScrolling || _bannerItemsCount == 0) return;
    _currentAutoScrollDelayTime -= Time::Delta();
    if (_currentAutoScrollDelayTime > 0) return;
    // The card under the pointer stays for another while: the player may be reaching for its button.
    if (IsPointedAt()) {
        _currentAutoScrollDelayTime = _autoScrollDelayTime;
        return;
    }
    // Waits for the snap, which starts the countdown again.
    _currentAutoScrollDelayTime = std::numeric_limits<float>::max();
    const int current = CurrentPage();
    // Wraps round after the last card: with three cards the pages go 0, 1, 2, 0.
    const int next = current >= _bannerItemsCount - 1 ? 0 : current + 1;
    if (_horizontalScrollRect) {
        if (next == current) {
            // A lone card has no page to turn to and so no snap to wait for; without this call the
            // countdown would stay at its maximum.
            PageChanged(current);
        } else {
            // Noted before the turn starts, for Catch to tell which card a very quick touch was
            // aimed at.
            _turnedFrom = current;
            _sinceTurn = 0;
            _horizontalScrollRect->GoToPage(next);
            CatchTaps(true);
        }
    }
    // The dot moves as the turn begins, ahead of the card; when the page then rests, PageChanged
    // finds it already lit.
    if (_paginationView) _paginationView->SetActiveIndex(next);
}

bool BannerContainer::IsPointedAt() const {
    const Input& input = System<Input>();
    // A pointer that is neither pressed nor hovering is only the last known position, and must not
    // hold the card.
    if (!input.IsPointerDown() && !_hovering) return false;
    const Node* hit = UiEvents::HitTest(input.PointerPosition());
    // The hit test gives what lies under the pointer, so a window in front of the strip gives a
    // node outside it and the answer is no.
    return hit && hit->IsInside(GetNode());
}

void BannerContainer::SelectionStarted() {
    _isScrolling = true;
    // The touch has become a drag, so the strip must not be pulled back to the card first touched.
    _caught.reset();
}

void BannerContainer::ToggleButtonClicked(int index) {
    // During a drag the player's finger decides the page, so the dots do not answer.
    if (_isScrolling) return;
    if (_horizontalScrollRect) _horizontalScrollRect->GoToPage(index, false);
    if (_paginationView) _paginationView->SetActiveIndex(index);
    // Called directly to clear the state of any turn under way and to give the chosen card a full
    // pause.
    PageChanged(index);
}

void BannerContainer::Clear() {
    if (_root) {
        std::vector<Node*> children;
        // The active children are gathered before any is destroyed, so the walk by index does not
        // depend on when a destroyed child leaves its parent. Inactive children are kept.
        for (int i = 0; i < _root->ChildCount(); ++i)
            if (_root->Child(i).IsActive()) children.push_back(&_root->Child(i));
        for (Node* child : children) child->Destroy();
    }
    if (_paginationView) _paginationView->Release();
    CatchTaps(false);
    // A touch left over from before the clearing would otherwise be acted on in the next Update,
    // against cards that are gone.
    _caught.reset();
    _bannerItemsCount = 0;
    _currentAutoScrollDelayTime = std::numeric_limits<float>::max();
    _isScrolling = false;
}

}  // namespace QFN
