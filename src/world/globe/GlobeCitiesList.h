#pragma once

#include <span>

#include "core/context/Service.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "world/globe/LocationItem.h"

namespace QFN {

class IContext;
class IVibrationsWrapper;
class PageSnap;

/// One city's card in the globe's list.
class GlobeCityItemView : public LocationItemViewBase {
public:
    static void Describe(TypeBuilder<GlobeCityItemView>& type);

    void Setup(Service<IVibrationsWrapper> vibrationsWrapper, LocationItem locationItem);
    /// The list has come to rest on it.
    void Settle();

    /// Its badge, and the pill that enters the city.
    Signal<const LocationItem&> BadgeClicked, PlayClicked;

private:
    void OnBadgeClick() { BadgeClicked(_locationItem); }
    void OnPlayClick() { PlayClicked(_locationItem); }
    void OnSettleAnimDone();

    Ref<Animator> _animator;
    Ref<Node> _badgeButtonHolder;
    Ref<Text> _numberText;
    Service<IVibrationsWrapper> _vibrationsWrapper;
};

/// Shows what a city brings to the board.
class GlobeCitiesListSpeechBubble : public GenericSpeechBubble {
public:
    static void Describe(TypeBuilder<GlobeCitiesListSpeechBubble>& type);

    /// While it is shown, it hides instead.
    void ShowSpeechBubble(std::span<const M3MechanicConfig> m3MechanicConfigs);

private:
    Ref<Node> _root;
    Asset<Template> _itemPrefab;
};

/// The row of cities' cards under the globe, which snaps to one at a time. Part of the globe screen's view.
class GlobeCitiesList : public Component {
public:
    static void Describe(TypeBuilder<GlobeCitiesList>& type);

    void Init(IContext& context);
    /// Makes the cards anew, and removes them.
    void OnShow();
    void OnHide();
    /// The cities that the cards show, read anew.
    void RefreshLocations();
    /// A card for each city read.
    void InitLocationItems();
    /// As a card is tapped.
    void LocationItemClicked(const std::string& uid);
    /// Scrolls to that city's card, if it has one. Asked before the list has started, it scrolls a frame after.
    void SelectLocation(std::string_view uid);

    /// The list was scrolled to a city, a card was tapped, and a card's play pill was tapped.
    Signal<const std::string&> LocationSelected, LocationClicked, LocationPlayClicked;

private:
    void OnWake() override;
    void OnStart() override;
    void CityPageSelectedHandler(int page);
    void SnappedPageHandler(int page);
    void BadgeClickedHandler(const LocationItem& item);

    Ref<PageSnap> _scrollSnap;
    Ref<Node> _citiesRoot;
    Asset<Template> _cityItemPrefab;
    Ref<GlobeCitiesListSpeechBubble> _globeCitiesListSpeechBubble;
    Asset<LocationsPanelMapping> _locationsPanelMapping = "LocationsPanelMapping";

    Service<LocationManager> _locationManager;
    Service<IVibrationsWrapper> _vibrationsWrapper;
    Service<IConfig> _config;
    std::vector<LocationItem> _locationItems;
    std::vector<Ref<GlobeCityItemView>> _globeCityItemViews;
    bool _isInitialized = false, _arrangingPages = false;
    std::string _lateFocusLocationUid;
};

}  // namespace QFN
