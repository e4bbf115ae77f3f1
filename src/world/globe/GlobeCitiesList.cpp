/*
 * Builds the row of city cards when the list is shown and removes them when it is hidden, passing
 * scrolls and taps on as signals that carry a city's uid. Init must come before OnShow, which
 * reads the cities through the injected services and then makes a card for each. A page number
 * from the scroller is an index into both the items and the cards, so the two lists must keep the
 * same order. A badge tap stays inside: it looks up the city's mechanics and shows them in the
 * speech bubble.
 */
#include "world/globe/GlobeCitiesList.h"

#include "config/IConfig.h"
#include "core/context/IContext.h"
#include "core/device/IVibrationsWrapper.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/PageSnap.h"
#include "world/cities/LocationManager.h"

namespace QFN {

void GlobeCityItemView::Describe(TypeBuilder<GlobeCityItemView>& type) {
    type.Extends<LocationItemViewBase>();
    QFN_MEMBERS(_animator, _badgeButtonHolder, _numberText, OnBadgeClick, OnPlayClick, OnSettleAnimDone);
    // The trigger that Settle sets and the event that answers it are matched by these strings, so
    // a rename must reach the animator too.
    type.NeedsTriggers("_animator", {"Settle"});
    type.NeedsEvents("_animator", {"OnSettleAnimDone"});
}

void GlobeCityItemView::Setup(Service<IVibrationsWrapper> vibrationsWrapper, LocationItem locationItem) {
    _vibrationsWrapper = std::move(vibrationsWrapper);
    GetNode().name = "card_" + locationItem.LocationUid;
    _numberText->SetText(locationItem.Number);
    _badgeButtonHolder->SetActive(locationItem.ExtendedItem());
    // Comes last, since the item is moved away here and the lines above still read it.
    ShowItem(std::move(locationItem));
}

void GlobeCityItemView::Settle() { _animator->SetTrigger("Settle"); }

void GlobeCityItemView::OnSettleAnimDone() {
    if (_vibrationsWrapper) _vibrationsWrapper->PlayHaptic(ImpactPreset::MediumImpact);
}

void GlobeCitiesListSpeechBubble::Describe(TypeBuilder<GlobeCitiesListSpeechBubble>& type) {
    type.Extends<GenericSpeechBubble>();
    QFN_MEMBERS(_root, _itemPrefab);
}

void GlobeCitiesListSpeechBubble::ShowSpeechBubble(std::span<const M3MechanicConfig> m3MechanicConfigs) {
    // A second badge tap closes the bubble, even when it comes from another city's card.
    if (infoSpeechBubbleShown()) return HideSpeechBubble();
    if (m3MechanicConfigs.empty()) return;
    _root->DestroyChildren();
    for (const auto& config : m3MechanicConfigs) _itemPrefab->Instantiate<M3MechanicItem>(_root).Setup(config);
    GenericSpeechBubble::ShowSpeechBubble();
}

void GlobeCitiesList::Describe(TypeBuilder<GlobeCitiesList>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_scrollSnap, _citiesRoot, _cityItemPrefab, _globeCitiesListSpeechBubble, _locationsPanelMapping);
}

void GlobeCitiesList::OnWake() {
    _scrollSnap->onPageChanged.Add(this, &GlobeCitiesList::CityPageSelectedHandler);
    _scrollSnap->onSnapped.Add(this, &GlobeCitiesList::SnappedPageHandler);
}

void GlobeCitiesList::Init(IContext& context) { context.Inject(_locationManager, _vibrationsWrapper, _config); }

void GlobeCitiesList::OnShow() {
    RefreshLocations();
    InitLocationItems();
}

void GlobeCitiesList::RefreshLocations() {
    _locationItems = LocationItem::List(*_config, *_locationManager,
                                        Bind(this, [this](const std::string& uid) { LocationItemClicked(uid); }));
}

void GlobeCitiesList::InitLocationItems() {
    // Forgets the cards but leaves their nodes alone; OnHide destroys those, so _citiesRoot is
    // expected to be empty here.
    _globeCityItemViews.clear();
    for (const LocationItem& item : _locationItems) {
        auto& card = _cityItemPrefab->Instantiate<GlobeCityItemView>(_citiesRoot);
        card.Setup(_vibrationsWrapper, item);
        card.BadgeClicked.Add(this, &GlobeCitiesList::BadgeClickedHandler);
        card.PlayClicked.Add(this, [this](const LocationItem& item) { LocationPlayClicked(item.LocationUid); });
        _globeCityItemViews.emplace_back(&card);
    }
    // Arranging the pages selects no city.
    _arrangingPages = true;
    _scrollSnap->Refresh();
    _arrangingPages = false;
}

void GlobeCitiesList::LocationItemClicked(const std::string& uid) { LocationClicked(uid); }

void GlobeCitiesList::OnHide() {
    _citiesRoot->DestroyChildren();
    _locationItems.clear();
    _globeCityItemViews.clear();
    _globeCitiesListSpeechBubble->HideSpeechBubble();
}

void GlobeCitiesList::OnStart() {
    _isInitialized = true;
    if (_lateFocusLocationUid.empty()) return;
    CallNextFrame(this, [this] {
        // Checked again, since a direct selection may have cleared the uid during the wait. The
        // exchange moves the string out first: SelectLocation clears this field, and its argument
        // must not be a view into it.
        if (!_lateFocusLocationUid.empty()) SelectLocation(std::exchange(_lateFocusLocationUid, {}));
    });
}

void GlobeCitiesList::SelectLocation(std::string_view uid) {
    if (!_isInitialized) {
        _lateFocusLocationUid = uid;
        return;
    }
    // A selection made after the start wins over a late one that still waits for its frame.
    _lateFocusLocationUid.clear();
    const auto found = std::ranges::find(_locationItems, uid, &LocationItem::LocationUid);
    if (found != _locationItems.end()) _scrollSnap->GoToPage(static_cast<int>(found - _locationItems.begin()));
}

void GlobeCitiesList::CityPageSelectedHandler(int page) {
    if (_arrangingPages) return;
    _globeCitiesListSpeechBubble->HideSpeechBubble();
    if (page < std::ssize(_locationItems)) LocationSelected(_locationItems[page].LocationUid);
}

void GlobeCitiesList::SnappedPageHandler(int page) {
    // Once OnHide has emptied the list, a snap that arrives late settles nothing.
    if (page < std::ssize(_globeCityItemViews)) _globeCityItemViews[page]->Settle();
}

void GlobeCitiesList::BadgeClickedHandler(const LocationItem& item) {
    std::vector<M3MechanicConfig> mechanics;
    for (const std::string& name : item.Match3Mechanics) {
        // A name without an entry in the mapping is left out. If none is left, the bubble is not
        // touched, not even to close it.
        if (const auto* mechanic = _locationsPanelMapping->FindMechanic(name)) mechanics.push_back(*mechanic);
    }
    if (!mechanics.empty()) _globeCitiesListSpeechBubble->ShowSpeechBubble(mechanics);
}

}  // namespace QFN
