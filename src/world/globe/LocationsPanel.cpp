/*
 * Shows the pop-up list of cities and handles a tap on one. On each opening the controller builds
 * the items, tells the presenter which rows appear at once, has it lay the rows out and then
 * scrolls to the wanted city; that order matters, as the layout uses the instant index and the
 * scroll uses the laid-out rows. Rows are kept by city uid and filled again at the next opening. A
 * tap travels back through the item's ClickAction to LocationItemClicked, which either explains
 * that the city is locked or makes it current and closes the panel.
 */
#include "world/globe/LocationsPanel.h"

#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/scene/NodeExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/list/ScrollHelpers.h"
#include "ui/widgets/text/FloatingTexts.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportManager.h"

namespace QFN {

void LocationItemView::Describe(TypeBuilder<LocationItemView>& type) {
    type.Extends<LocationItemViewBase>();
    QFN_MEMBERS(_animator, SpeechBubbleRoot, _match3MechanicsHolder, _match3MechanicsRoot, _highlightHolder,
                _mechanicPrefab, _plusPrefab, _locationsPanelMapping, _defaultItemHeight, _extendedItemHeight,
                _expandedObjects, _nonExpandedObjects);
    type.Optional({"_expandedObjects", "_nonExpandedObjects"});
    type.NeedsTriggers("_animator", {"ShowIntro"});
}

// An active row starts its intro here, an inactive one when OnEnable comes. The height set at the
// end must be in place before the presenter stacks the row, because Stack reads it.
void LocationItemView::Setup(LocationItem locationItem, float introAnimationDelay) {
    _minTimeForIntroAnimation = Time::Now() + introAnimationDelay;
    _setupped = true;
    if (IsActiveAndEnabled()) RefreshAnimator();

    ShowItem(std::move(locationItem));
    SpawnMechanics();
    // Reads the stored item, as the parameter has been moved from by now.
    _highlightHolder->SetActive(_locationItem.Highlighted);
    GetNode().SetHeight(_locationItem.ExtendedItem() ? _extendedItemHeight : _defaultItemHeight);
}

void LocationItemView::OnEnable() {
    // Before the first Setup, and after Reset at the panel's closing, enabling a row starts no
    // intro.
    if (_setupped) RefreshAnimator();
}

void LocationItemView::OnDisable() {
    // A row scrolled out of sight plays its intro afresh when it comes back, not the one it had been asked for.
    _animator->ResetTrigger("ShowIntro");
    // Drops a wait that is still running; OnEnable works out the remainder from
    // _minTimeForIntroAnimation.
    _intro.Stop();
}

// The delay counts from Setup, not from the moment the row becomes visible. With a minimum time of
// 10.9, a row enabled at 10.4 waits 0.5 seconds and one enabled at 12 plays at once.
void LocationItemView::RefreshAnimator() {
    const auto show = [this] { _animator->SetTrigger("ShowIntro"); };
    const double wait = _minTimeForIntroAnimation - Time::Now();
    // Setup and OnEnable can both get here, so an earlier wait is cancelled lest the trigger fire
    // twice.
    _intro.Stop();
    if (wait <= 0) return show();
    _intro = CallAfter(this, wait, show);
}

void LocationItemView::SpawnMechanics() {
    const bool expanded = _locationItem.ExtendedItem();
    _match3MechanicsHolder->SetActive(expanded);
    // The row is reused, and without this the mechanics of the last opening would stay beside the
    // new ones.
    _match3MechanicsRoot->DestroyChildren();
    SceneObjectExtensions::Enable(_expandedObjects, expanded);
    SceneObjectExtensions::Enable(_nonExpandedObjects, !expanded);
    bool isFirst = true;
    for (const std::string& name : _locationItem.Match3Mechanics) {
        const bool needsPlus = !std::exchange(isFirst, false);
        const M3MechanicConfig* config = _locationsPanelMapping->FindMechanic(name);
        if (!config) {
            BDebug::LogError(LogCat::General, "Couldn't find mechanic setting of {}", name);
            continue;
        }
        if (needsPlus) _plusPrefab->Instantiate(_match3MechanicsRoot);
        Node& item = _mechanicPrefab->Instantiate(_match3MechanicsRoot);
        // Locked here is the exact opposite of the value that ShowItem gives _grayscaleSwapper, so
        // the mechanics and the swapper follow the same condition.
        item.Require<M3MechanicItem>().Setup(*config, _locationItem.CanBePreviewed || !_locationItem.Unlocked);
        // The position is read at the tap, not now, since the row has yet to be stacked and moves
        // as the list scrolls. The config is captured by value, so the handler does not depend on
        // the asset's list.
        item.Require<Button>().onClick.Add(
            this, [this, config = *config, item = Ref(&item)] { MechanicClicked(config, item->WorldPosition()); });
    }
}

void LocationsPanelSpeechbubble::Describe(TypeBuilder<LocationsPanelSpeechbubble>& type) {
    type.Extends<GenericSpeechBubble>();
    QFN_MEMBERS(_description, _image);
}

void LocationsPanelSpeechbubble::ShowMechanic(const M3MechanicConfig& m3MechanicConfig, Vec3 position) {
    ShowSpeechBubble(m3MechanicConfig.TitleUid, position);
    _description->SetTextId(m3MechanicConfig.DescriptionUid);
    _image->sprite = m3MechanicConfig.Sprite;
}

void LocationsPanelViewPresenter::Describe(TypeBuilder<LocationsPanelViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_scrollRect, _fillerRoot, _cityItemsRoot, _moreCitiesHolder, _locationItemPrefab,
                _locationsPanelMapping, _locationsPanelSpeechbubble, _listItemsAutoDisabler, _floatingTextEffect,
                _introAnimationMinDelay, _heightOffset, _passportButton);
    type.Optional({"_passportButton"});
    type.NeedsSounds({"StampsOpenning"});
}

void LocationsPanelViewPresenter::OnContextInitialized(IContext& context) {
    _passportManager = context.Link<PassportManager>();
    if (!_passportButton) return;
    // Clearing first keeps a repeated initialisation from adding a second handler, which would log
    // and open twice.
    _passportButton->onClick.Clear();
    _passportButton->onClick.Add(this, [this] {
        Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "passport", ""));
        // Over the panel, which stays beneath it: a delayed one would wait until the panel closed.
        if (_passportManager)
            _passportManager->ShowPassportModal(PassportTab::City, nullptr, ModalsTags::Passport, ShowMode::Immediate);
    });
}

void LocationsPanelViewPresenter::OnWake() {
    _scrollRect->onValueChanged.Add(this, [this] {
        // A change of position without vertical velocity leaves the bubble open.
        if (_scrollRect->velocity.y != 0) _locationsPanelSpeechbubble->HideSpeechBubble();
    });
}

// Creates a city's row on first need and finds it again later. The filler and the signal
// connection belong to this one-time part: repeated, the scenery could change between openings and
// one tap would call ShowMechanic several times.
LocationItemView& LocationsPanelViewPresenter::RowFor(const LocationItem& item) {
    Ref<LocationItemView>& row = _spawnedItems[item.LocationUid];
    if (row) return *row;
    row = &_locationItemPrefab->Instantiate<LocationItemView>(_cityItemsRoot);
    row->GetNode().name = "row_" + item.LocationUid;
    row->RelatedFiller = &_locationsPanelMapping->PickFiller(item.FillerOverride).Prefab->Instantiate(_fillerRoot);
    row->MechanicClicked.Add(_locationsPanelSpeechbubble.Get(), &LocationsPanelSpeechbubble::ShowMechanic);
    return *row;
}

// Lays the list out from the bottom up, each city's filler just below its row and the "more
// cities" holder on top. The height gathered on the way becomes the height of the content.
void LocationsPanelViewPresenter::Setup(const std::vector<LocationItem>& locationItems) {
    _listItemsAutoDisabler->Clear();
    _rows.clear();
    _currentVerticalLayoutListSizeY = _heightOffset;
    for (const LocationItem& item : locationItems) {
        LocationItemView& row = RowFor(item);
        // The size of _rows is this row's index, as the row is added only at the end of the pass.
        // With an instant index of 3 and a step of 0.3, rows 0 to 3 wait 0 seconds and row 5 waits
        // 0.6. The cast keeps the subtraction signed.
        row.Setup(item, _introAnimationMinDelay * std::max(static_cast<int>(_rows.size()) - _instantIndex, 0));
        Stack(*row.RelatedFiller);
        Stack(row.GetNode());
        _rows.emplace_back(&row.GetNode());
    }
    Stack(*_moreCitiesHolder);
    _scrollRect->content->SetHeight(_currentVerticalLayoutListSizeY);
}

// Anchors the element along the bottom edge, stretched to the full width. Starting at 200, a
// filler 80 high takes 200 to 280, a row 300 high takes 280 to 580, and the next element begins at
// 580.
void LocationsPanelViewPresenter::Stack(Node& element) {
    const float bottom = _currentVerticalLayoutListSizeY, height = element.Size().y;
    element.SetAnchors({0, 0}, {1, 0});
    element.SetOffsets({0, bottom}, {0, bottom + height});
    _currentVerticalLayoutListSizeY += height;
    _listItemsAutoDisabler->RegisterTargetListItem(element);
}

void LocationsPanelViewPresenter::ScrollToItem(int toIndex, bool instant) {
    if (toIndex < 0 || _rows.empty()) return;
    // Clamped at both ends, so a scroll to row 1 starts from row 0 instead of row -1.
    const auto row = [this](int index) -> Node* { return _rows[std::clamp<int>(index, 0, std::ssize(_rows) - 1)]; };
    if (!_scrollToAction) _scrollToAction = std::make_unique<ScrollToAction>(*_scrollRect);
    _scrollRect->content->SetY(0);
    _scrollToAction->DoScrollVertical(row(toIndex - 2), row(toIndex), instant ? 0.f : 1.f);
}

void LocationsPanelViewPresenter::ShowInformationOnLockedCity(std::string_view locationUid) {
    if (const auto row = _spawnedItems.GetOr(locationUid))
        _floatingTextEffect->PlayFloatingAnimation(row->SpeechBubbleRoot);
}

void LocationsPanelViewPresenter::OnHide() {
    if (!IsAlive()) return;
    _locationsPanelSpeechbubble->HideSpeechBubble();
    for (const auto& [uid, row] : _spawnedItems) row->Reset();
    if (_scrollToAction) _scrollToAction->Reset();
    _instantIndex = 0;
}

void LocationPanelController::OnInitializeByContext(IContext& context) {
    context.Inject(_eventDispatcher, _playerManager, _config, _locationManager);
}

void LocationPanelController::OnShow() {
    AudioProxy::PlaySound("StampsOpenning");
    auto items =
        LocationItem::List(*_config, *_locationManager, Bind(this, &LocationPanelController::LocationItemClicked));
    for (LocationItem& item : items) {
        item.Title = fmt::format("{}. {}", item.Number, item.Title);
        item.Highlighted = item.LocationUid == _highlightLocationUid;
    }
    const auto indexOf = [&](std::string_view uid) {
        const auto found = std::ranges::find(items, uid, &LocationItem::LocationUid);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    };

    // A player without a current city is taken to be at the first.
    const std::string currentUid = _playerManager->CurrentLocationUid();
    const int current = currentUid.empty() ? 0 : indexOf(currentUid), asked = indexOf(_scrollToLocationUid);
    // A requested city that is not listed falls back to the current one. If that is not listed
    // either, the target is -1 and ScrollToItem does nothing.
    const int target = asked < 0 ? current : asked;
    // _longScroll is used up only when the request is for the current city, as the exchange is not
    // reached otherwise. With the current city at 7, no request jumps to 7 and shows rows 0 to 7
    // at once. A request for 12 scrolls from 10 to 12, with rows 11 and 12 appearing in turn.
    const bool instant = asked < 0 || (asked == current && !std::exchange(_longScroll, false));
    View->SetupInstantIndex(instant ? target : target - 2);
    View->Setup(items);
    View->ScrollToItem(target, instant);
}

void LocationPanelController::OnHide() {
    // Both requests serve one opening and must not steer the next.
    _scrollToLocationUid.clear();
    _highlightLocationUid.clear();
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(LocationsPanelClosedEvent());
}

void LocationPanelController::LocationItemClicked(const std::string& uid) {
    if (!_locationManager->IsLocationUnlocked(uid) && !_locationManager->IsLocationAvailableForPreview(uid))
        return View->ShowInformationOnLockedCity(uid);
    // Set before the event, so that its listeners already find the new city as the current one.
    _playerManager->SetCurrentLocation(uid);
    _eventDispatcher->TriggerEvent(LocationSelectedEvent());
    Hide();
}

}  // namespace QFN
