/*
 * Three layers run the pop-up: views switch their nodes on and off, the presenter turns clicks and
 * drags into signals, and the modal controller decides which page comes next. City and event tabs
 * have a main and a spare controller; a turn within such a tab shows the spare and, when the turn
 * ends, makes it the one in _tabControllers. A page's contents are chosen before its number,
 * because the number is worked out from them, and both before it is shown. From the start of a
 * turn until its delayed end, _switchingInProgress makes the input handlers ignore further
 * requests.
 */
#include "world/passport/PassportModal.h"

#include "account/player/IPlayerManager.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/widgets/orientation/OrientationTracker.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportTabCityController.h"
#include "world/passport/PassportTabEventsController.h"
#include "world/passport/PassportTabInfoController.h"

namespace QFN {
namespace {

// StartAnimation fires these, and PassportTabView::Describe lists the same four names, so a rename
// has to be made in both places and in the pages' animators.
constexpr std::string_view FlipDownNextTrigger = "FlipDownNext", FlipDownPreviousTrigger = "FlipDownPrevious",
                           FlipUpNextTrigger = "FlipUpNext", FlipUpPreviousTrigger = "FlipUpPrevious";

}  // namespace

void PassportTabView::Describe(TypeBuilder<PassportTabView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(PageAnimator, _pageText);
    type.NeedsTriggers("PageAnimator", {"FlipDownNext", "FlipDownPrevious", "FlipUpNext", "FlipUpPrevious"});
}

// HideModal is stored first, so an override of OnContextInitialized can already use it.
void PassportTabView::Init(IContext& context, std::function<void()> hideModal) {
    HideModal = std::move(hideModal);
    OnContextInitialized(context);
}

void PassportTabView::Show() {
    GetNode().SetActive(true);
    OnShow();
    Shown();
}

// Mirrors Show: OnHide runs while the node is still active, and Hidden fires last, once the page
// is off.
void PassportTabView::Hide() {
    OnHide();
    GetNode().SetActive(false);
    Hidden();
}

void PassportTabView::SetupPageNumber(int number) {
    if (_pageText) _pageText->SetText(std::to_string(number));
}

// The info tab never turns to another page of its own, so it can do without a spare view; readers
// of ReservedTabView accept null.
void PassportTabInfo::Describe(TypeBuilder<PassportTabInfo>& type) {
    QFN_MEMBERS(Tab, TabView, ReservedTabView, TabButton, RibbonAnimator);
    type.Optional({"ReservedTabView"});
}

void PassportViewPresenter::Describe(TypeBuilder<PassportViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_tabInfo, _pageFlipButton, _pageFlipBackButton, _minSwipeDistanceScreenPercentage);
}

void PassportViewPresenter::OnContextInitialized(IContext& context) {
    _orientationTracker = context.TryResolve<IOrientationTracker>();
    for (const PassportTabInfo& info : _tabInfo) {
        // Main and spare views report under the same tab value, so the handlers cannot tell which
        // of the two fired and depend on the order of the signals instead.
        for (PassportTabView* view : {info.TabView.Get(), info.ReservedTabView.Get()}) {
            if (!view) continue;
            view->Init(context, [this] { OnCloseButtonClick(); });
            const PassportTab tab = info.Tab;
            // Dropping the earlier handlers keeps a second initialization from running them twice.
            view->Shown.RemoveAll(this);
            view->Hidden.RemoveAll(this);
            view->Shown.Add(this, [this, tab] { OnTabShown(tab); });
            view->Hidden.Add(this, [this, tab] { OnTabHidden(tab); });
        }
        if (info.TabButton) {
            const PassportTab tab = info.Tab;
            // Clear also drops listeners added by other owners, so other code that wants these
            // clicks has to subscribe after this point.
            info.TabButton->onClick.Clear();
            info.TabButton->onClick.Add(this, [this, tab] { TabSelected(tab); });
        }
    }
    if (_pageFlipButton) {
        _pageFlipButton->onClick.Clear();
        _pageFlipButton->onClick.Add(this, [this] { PageFlipButtonClicked(); });
    }
    if (_pageFlipBackButton) {
        _pageFlipBackButton->onClick.Clear();
        _pageFlipBackButton->onClick.Add(this, [this] { PageFlipBackwardButtonClicked(); });
    }
}

// The result points into _tabInfo and is valid only while that vector is unchanged; a tab that is
// not in it gives null.
const PassportTabInfo* PassportViewPresenter::Find(PassportTab tab) const {
    const auto found = std::ranges::find(_tabInfo, tab, &PassportTabInfo::Tab);
    return found == _tabInfo.end() ? nullptr : &*found;
}

PassportTabView* PassportViewPresenter::GetTabView(PassportTab tab) const {
    const auto* info = Find(tab);
    return info ? info->TabView.Get() : nullptr;
}

PassportTabView* PassportViewPresenter::GetReservedTabView(PassportTab tab) const {
    const auto* info = Find(tab);
    return info ? info->ReservedTabView.Get() : nullptr;
}

// With the default times, the outgoing page is on top for the first 0.5 of a turn that lasts 1,
// then the incoming one covers it before the controller hides the outgoing page.
void PassportViewPresenter::StartAnimation(PassportTabView& view, bool next, bool down) {
    if (view.PageAnimator) {
        view.PageAnimator->SetTrigger(down ? (next ? FlipDownNextTrigger : FlipDownPreviousTrigger)
                                           : (next ? FlipUpNextTrigger : FlipUpPreviousTrigger));
    }
    // The page that turns away is drawn on top at once; the one that comes, once the turn has passed the middle.
    if (!next) return view.GetNode().SetAsLastSibling();
    // Held as a Ref and tested again in the callback, since the view may be gone when the delay
    // ends.
    Ref<PassportTabView> incoming = &view;
    Rx::Invoke(this, _halfTimeAnimation, [incoming] {
        if (incoming) incoming->GetNode().SetAsLastSibling();
    });
}

void PassportViewPresenter::OnEndDrag(const PointerEvent& event) {
    RegisterSwipe(event.position - event.pressPosition, static_cast<float>(System<Window>().Size().height));
}

// The drag is rotated before the test because only its vertical part counts. At the default 15
// percent and a height of 1000, it must be longer than 150; exactly 150 is no swipe. The sign is
// kept, as it later gives the direction.
void PassportViewPresenter::RegisterSwipe(Vec2 delta, float screenHeight) {
    if (_orientationTracker) delta = _orientationTracker->GetOrientationRotatedVector(delta, false);
    if (std::abs(delta.y) > _minSwipeDistanceScreenPercentage * screenHeight / 100) SwipeRegistered(delta);
}

void PassportViewPresenter::OnTabShown(PassportTab tab) {
    _lastShownTab = tab;
    if (const auto* info = Find(tab); info && info->RibbonAnimator)
        info->RibbonAnimator->SetBool(_ribbonAnimationSelectionBool, true);
}

// Relies on the incoming page being shown before the outgoing one hides. Going from Info to City,
// _lastShownTab is already City when Info hides, so Info's ribbon goes off. After OnHide has
// cleared _lastShownTab, a page that hides switches off its own ribbon too.
void PassportViewPresenter::OnTabHidden(PassportTab tab) {
    // The spare page of the tab on show hid after a turn.
    if (_lastShownTab == tab) return;
    if (const auto* info = Find(tab); info && info->RibbonAnimator)
        info->RibbonAnimator->SetBool(_ribbonAnimationSelectionBool, false);
}

void PassportModalController::OnInitializeByContext(IContext& context) {
    _infoTab = std::make_shared<PassportTabInfoController>();
    _eventsTab = std::make_shared<PassportTabEventsController>();
    _cityTab = std::make_shared<PassportTabCityController>();
    _reservedCityTab = std::make_shared<PassportTabCityController>();
    _reservedEventsTab = std::make_shared<PassportTabEventsController>();
    // Maps a tab to the controller now in use for it. The pointers do not own anything; the shared
    // pointers above keep main and spare controllers alive.
    _tabControllers = {{PassportTab::Info, _infoTab.get()},
                       {PassportTab::Events, _eventsTab.get()},
                       {PassportTab::City, _cityTab.get()}};
    const auto hide = [this] { HideModal(); };
    const auto reset = [this] { ResetHideCallback(); };
    // This runs before the services are injected and the cities are sorted, so on the first pass a
    // controller's Init must not ask the modal for cities.
    for (IPassportTabController* controller : std::initializer_list<IPassportTabController*>{
             _infoTab.get(), _eventsTab.get(), _cityTab.get(), _reservedCityTab.get(), _reservedEventsTab.get()})
        controller->Init(context, hide, reset, *this);
    context.Inject(_locationManager, _playerManager, _config);
    std::vector<std::pair<int, std::string>> cities;
    for (const auto& [uid, city] : _config->Get<FBConfig::LocationConfig>()) cities.emplace_back(city.CityOrder(), uid);
    // Cities with an equal order keep the sequence in which the config gave them. The position in
    // this list, not the order value, is what CityAt and IndexOfCity work with.
    std::ranges::stable_sort(cities, {}, &std::pair<int, std::string>::first);
    _orderedLocations.clear();
    for (auto& [order, uid] : cities) _orderedLocations.push_back(std::move(uid));
}

// The pairing of controller and view is fixed, whichever controller is in use. SetView casts to
// the page's own type, so a missing or mismatched view becomes null and the controller then skips
// its view calls.
void PassportModalController::OnSetView() {
    _infoTab->SetView(View->GetTabView(PassportTab::Info));
    _eventsTab->SetView(View->GetTabView(PassportTab::Events));
    _cityTab->SetView(View->GetTabView(PassportTab::City));
    _reservedCityTab->SetView(View->GetReservedTabView(PassportTab::City));
    _reservedEventsTab->SetView(View->GetReservedTabView(PassportTab::Events));
}

IPassportTabController* PassportModalController::Controller(PassportTab tab) const {
    const auto found = _tabControllers.find(tab);
    return found == _tabControllers.end() ? nullptr : found->second;
}

// Call it before the pop-up is shown, since OnShow reads _tabToShow. Before initialization there
// is no controller yet, so only the tab is remembered.
void PassportModalController::SetupCityTab(const std::string& locationUid) {
    _tabToShow = PassportTab::City;
    if (auto* city = dynamic_cast<PassportTabCityController*>(Controller(PassportTab::City)))
        city->SetupLocation(_locationManager->GetLocationByUid(locationUid));
}

void PassportModalController::OnShow() {
    // Earlier turns may have left a spare in _tabControllers, so the controllers in use are hidden
    // first, then the other one of each pair.
    for (IPassportTabController* controller :
         {Controller(PassportTab::Info), Controller(PassportTab::Events), Controller(PassportTab::City)})
        controller->Hide();
    (_cityTab.get() == Controller(PassportTab::City) ? *_reservedCityTab : *_cityTab).Hide();
    (_eventsTab.get() == Controller(PassportTab::Events) ? *_reservedEventsTab : *_eventsTab).Hide();
    View->TabSelected.RemoveAll(this);
    View->PageFlipButtonClicked.RemoveAll(this);
    View->PageFlipBackwardButtonClicked.RemoveAll(this);
    View->SwipeRegistered.RemoveAll(this);
    View->TabSelected.Add(this, &PassportModalController::OnTabSelected);
    View->PageFlipButtonClicked.Add(this, &PassportModalController::FlipForward);
    View->PageFlipBackwardButtonClicked.Add(this, &PassportModalController::FlipBackward);
    View->SwipeRegistered.Add(this, &PassportModalController::OnSwipe);
    // Without this reset, ShowTab would return early when the tab to show equals the last one.
    _currentTab.reset();
    ShowTab(_tabToShow);
    _switchingInProgress = false;
}

void PassportModalController::ShowTab(PassportTab tab) {
    if (_currentTab == tab) return;
    if (_currentTab) Controller(*_currentTab)->Hide();
    _currentTab = tab;
    IPassportTabController& controller = *Controller(tab);
    controller.SetupPageNumber(PageNumber(tab));
    controller.Show();
}

void PassportModalController::OnHide() {
    if (View) {
        View->TabSelected.RemoveAll(this);
        View->PageFlipButtonClicked.RemoveAll(this);
        View->PageFlipBackwardButtonClicked.RemoveAll(this);
        View->SwipeRegistered.RemoveAll(this);
    }
    // OnPostHide does the same work; whichever runs first clears _currentTab, so the other finds
    // nothing to hide.
    Rx::Invoke(this, 0.1f, [this] {
        if (_currentTab) Controller(*_currentTab)->Hide();
        _currentTab.reset();
    });
}

void PassportModalController::OnPostHide() {
    // The callback is taken out before it is called, so it runs once, and a new one set from
    // inside it is kept.
    if (auto callback = std::exchange(_hideCallback, nullptr)) callback();
    // A pop-up that is gone sooner than the delay above still hides its page, which lets go of what the page holds.
    if (_currentTab) Controller(*_currentTab)->Hide();
    _currentTab.reset();
}

// With 10 cities, Info is page 1, the city of order 1 is page 2, and the first events page is 0 +
// 10 + 2 = 12. A city page without a city falls back to the player's current location, and to 0 if
// there is none.
int PassportModalController::PageNumber(PassportTab tab) const {
    const int cities = static_cast<int>(_orderedLocations.size());
    switch (tab) {
        case PassportTab::Info: return 1;
        case PassportTab::Events:
            return static_cast<const PassportTabEventsController*>(Controller(tab))->LocalPageIndex() + cities + 2;
        case PassportTab::City: {
            const auto& city = static_cast<const PassportTabCityController*>(Controller(tab))->Location();
            if (city) return city->CityOrder() + 1;
            const auto current = _playerManager->CurrentLocation();
            return current ? current->CityOrder() + 1 : 0;
        }
    }
    return 0;
}

int PassportModalController::EventsPagesAmount() const {
    return static_cast<const PassportTabEventsController*>(Controller(PassportTab::Events))->LocalPagesAmount();
}

// An index outside the list gives null, so callers may step past either end.
std::shared_ptr<ILocation> PassportModalController::CityAt(int index) const {
    if (index < 0 || index >= std::ssize(_orderedLocations)) return nullptr;
    return _locationManager->GetLocationByUid(_orderedLocations[index]);
}

int PassportModalController::IndexOfCity(const ILocation* city) const {
    if (!city) return -1;
    const auto found = std::ranges::find(_orderedLocations, city->Uid());
    return found == _orderedLocations.end() ? -1 : static_cast<int>(found - _orderedLocations.begin());
}

void PassportModalController::OnTabSelected(PassportTab tab) {
    if (_switchingInProgress || !_currentTab || tab == *_currentTab) return;
    const auto at = [](PassportTab t) { return std::ranges::find(TabsOrder, t) - TabsOrder.begin(); };
    // Forward means the next tab in TabsOrder, wrapping at the end: Events to Info gives 0 == (2 +
    // 1) % 3, so forward; Info to Events gives 2 == 1, so back.
    const bool down = at(tab) == (at(*_currentTab) + 1) % std::ssize(TabsOrder);
    SetupCityTab(_playerManager->CurrentLocationUid());
    SwitchTabWithAnimation(*_currentTab, tab, down);
}

void PassportModalController::FlipForward() {
    if (!_switchingInProgress) Turn(true);
}

void PassportModalController::FlipBackward() {
    if (!_switchingInProgress) Turn(false);
}

void PassportModalController::OnSwipe(Vec2 swipe) {
    // CanBeFlipped holds back swipes only; the flip buttons and tab buttons do not look at it.
    if (_switchingInProgress || !_currentTab || !Controller(*_currentTab)->CanBeFlipped()) return;
    Turn(swipe.y > 0);
}

// The book is a ring: back from Info leads to the events, and the two tabs with several pages
// decide in their own turn methods when to leave.
void PassportModalController::Turn(bool down) {
    if (!_currentTab) return;
    switch (*_currentTab) {
        case PassportTab::Info:
            return SwitchTabWithAnimation(PassportTab::Info, down ? PassportTab::City : PassportTab::Events, down);
        case PassportTab::City: return SwitchTabWithAnimation(PassportTab::City, PassportTab::City, down);
        case PassportTab::Events: return SwitchTabWithAnimation(PassportTab::Events, PassportTab::Events, down);
    }
}

// Coming from another tab, the city is set first so that SwitchTabWithAnimation finds it and does
// not pick the first one.
void PassportModalController::FlipDownToCity(const std::string& locationUid) {
    if (_switchingInProgress || !_currentTab) return;
    if (auto* city = dynamic_cast<PassportTabCityController*>(Controller(PassportTab::City)))
        city->SetupLocation(_locationManager->GetLocationByUid(locationUid));
    SwitchTabWithAnimation(*_currentTab, PassportTab::City, true);
}

void PassportModalController::SwitchTabWithAnimation(PassportTab from, PassportTab to, bool down) {
    using namespace DauInteractions;
    Analytics::LogEvent(
        DauInteractionsEvent(TapOnHud::Name, TapOnHud::Passport, TapOnHud::GetItemByPassportPage(ToUnderlying(to))));
    AudioProxy::PlaySound("PageFlip");
    // Set before the branch below, so turns within a tab are covered as well. This method does not
    // test the flag itself, which lets TurnCityPage and TurnEventsPage call it again mid-turn.
    _switchingInProgress = true;
    if (from == to) return to == PassportTab::City ? TurnCityPage(down) : TurnEventsPage(down);
    if (to == PassportTab::Events) {
        auto* events = static_cast<PassportTabEventsController*>(Controller(to));
        // Turning back from Info lands on the last events page: with 3 pages that is local page 2.
        // The max keeps the index at 0 when there are no pages.
        events->SetupLocalPage(down ? 0 : std::max(0, EventsPagesAmount() - 1));
    } else if (to == PassportTab::City) {
        auto* city = static_cast<PassportTabCityController*>(Controller(to));
        // A city already set is kept; otherwise entering forward starts at the first city and
        // entering backward at the last.
        if (!city->Location()) city->SetupLocation(CityAt(down ? 0 : LocationsCount() - 1));
    }
    IPassportTabController& incoming = *Controller(to);
    IPassportTabController& outgoing = *Controller(from);
    incoming.SetupPageNumber(PageNumber(to));
    incoming.Show();
    AnimatePages(outgoing, incoming, down);
    // _currentTab names the outgoing tab until the turn ends, and it is tested because hiding the
    // pop-up may have cleared it meanwhile.
    Rx::Invoke(this, View->FlipAnimationTime(), [this, to] {
        if (_currentTab) Controller(*_currentTab)->Hide();
        _currentTab = to;
        _switchingInProgress = false;
    });
}

void PassportModalController::AnimatePages(IPassportTabController& outgoing, IPassportTabController& incoming,
                                           bool down) {
    if (outgoing.View()) View->StartAnimation(*outgoing.View(), false, down);
    if (incoming.View()) View->StartAnimation(*incoming.View(), true, down);
    outgoing.PrepareForHideFlipping();
}

void PassportModalController::TurnCityPage(bool down) {
    auto& shown = *static_cast<PassportTabCityController*>(Controller(PassportTab::City));
    auto& spare = &shown == _cityTab.get() ? *_reservedCityTab : *_cityTab;
    const int page = shown.CurrentPageNumber();
    // With 10 cities ordered 1 to 10, the pages are 2 to 11: going on from 11 leads to the events,
    // going back from 2 leads to Info.
    if (down && page > LocationsCount()) return SwitchTabWithAnimation(PassportTab::City, PassportTab::Events, true);
    if (!down && page < 3) return SwitchTabWithAnimation(PassportTab::City, PassportTab::Info, false);
    const int index = IndexOfCity(shown.Location().get());
    // The test for a negative index matters: an unknown city gives -1, and turning forward would
    // make that 0, the first city.
    spare.SetupLocation(index < 0 ? nullptr : CityAt(index + (down ? 1 : -1)));
    spare.SetupPageNumber(PageNumber(PassportTab::City) + (down ? 1 : -1));
    // PageNumber reads the city from the controller in the map, so the spare is put there just
    // long enough to get its number. The shown page goes back in, as it stays the current one
    // until the turn ends.
    _tabControllers[PassportTab::City] = &spare;
    spare.SetupPageNumber(PageNumber(PassportTab::City));
    _tabControllers[PassportTab::City] = &shown;
    spare.Show();
    AnimatePages(shown, spare, down);
    Rx::Invoke(this, View->FlipAnimationTime(), [this, outgoing = &shown, incoming = &spare] {
        outgoing->Hide();
        _tabControllers[PassportTab::City] = incoming;
        _switchingInProgress = false;
    });
}

void PassportModalController::TurnEventsPage(bool down) {
    auto& shown = *static_cast<PassportTabEventsController*>(Controller(PassportTab::Events));
    auto& spare = &shown == _eventsTab.get() ? *_reservedEventsTab : *_eventsTab;
    const int local = shown.LocalPageIndex();
    // With 3 pages, turning on from local page 2 wraps round to Info.
    if (down && local + 1 >= EventsPagesAmount())
        return SwitchTabWithAnimation(PassportTab::Events, PassportTab::Info, true);
    if (!down && local <= 0) return SwitchTabWithAnimation(PassportTab::Events, PassportTab::City, false);
    const int page = shown.CurrentPageNumber() + (down ? 1 : -1);
    // Reverses the sum in PageNumber: with 10 cities, page 13 is local page 13 - 10 - 2 = 1.
    spare.SetupLocalPage(page - LocationsCount() - 2);
    spare.SetupPageNumber(page);
    spare.Show();
    AnimatePages(shown, spare, down);
    Rx::Invoke(this, View->FlipAnimationTime(), [this, outgoing = &shown, incoming = &spare] {
        outgoing->Hide();
        _tabControllers[PassportTab::Events] = incoming;
        _switchingInProgress = false;
    });
}

}  // namespace QFN
