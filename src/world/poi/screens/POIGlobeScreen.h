// The first page of the point-of-interest screen: a small earth that turns to the chosen city, and a list of cities.
#pragma once

#include "ui/widgets/text/ExpandableTextController.h"

#include <functional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "config_tables/CityTables.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "world/poi/screens/POIScreensSystem.h"

namespace QFN {

class AsyncLoadableImage;
class Button;
class ILocalizationManager;
class Image;
class LevelLocationManager;
class NotifierAggregator;
class PageSnap;
class ScrollHelper;
class Template;
class Text;
class UpdatedConfigs;
struct Sprite;

/// The colours of the city names on the globe's list.
class POIUIVisualSettings : public Component {
public:
    static void Describe(TypeBuilder<POIUIVisualSettings>& type);

    Color SelectedLocationColor{1, 1, 1, 1};
    Color NotSelectedLocationColor{1, 1, 1, 1};
    /// The glow under the selected name.
    Color SelectedLocationGradient{0.96f, 0.45f, 0.1f, 1};
    /// The descriptions of the photo feed's items.
    QFN::ExpandableTextParams ExpandableTextParams;
};

/// A city's background picture.
struct StringSpritePair {
    static void Describe(TypeBuilder<StringSpritePair>& type);

    std::string String;
    Asset<QFN::Sprite> Sprite;
};

/// How the earth is turned to face a city: degrees about its y and z axes.
struct LocationRot {
    static void Describe(TypeBuilder<LocationRot>& type);

    std::string Uid;
    Vec2 RotYZ{};
};

/// The earth of the globe page.
class POIGlobe : public Component {
public:
    static void Describe(TypeBuilder<POIGlobe>& type);

    /// Spins it several turns, then calls back.
    void Init(IContext& context, std::function<void()> onIntroFinished);
    /// Where each city of the config lies on it; once. The intro does it, and a page that opens without the intro.
    void ReadLocations(IContext& context);
    void GoToLocation(const std::string& locationUid);
    void InstantGoToLocation(const std::string& locationUid);

private:
    float _introCircles = 5;
    float _introTime = 3;
    float _locationRotTime = 1;
    Ref<Node> _earthTransform;
    std::vector<LocationRot> _locationRots;
    OrderedMap<std::string, Vec2> _locationRotsDict;
    Tween _tweener;
};

/// One city on the globe page's list.
class GlobePOIUIItem : public Component {
public:
    static constexpr float MinScale = 0.7f;
    static constexpr float MaxScale = 1.25f;
    static constexpr float SelectedScale = 1.55f;
    static constexpr float ScaleChangeDistance = 80;

    static void Describe(TypeBuilder<GlobePOIUIItem>& type);

    void InitItem(Node& parentScrollTransform, const std::string& locationSprite,
                  const FBConfig::LocationConfig& locationConfig, IContext& context);
    void Refresh(bool selected);
    void SetAlpha(float alpha);

    std::string LocationUid;

private:
    void Update() override;

    Ref<Text> _text;
    Ref<Image> _gradient;
    Ref<AsyncLoadableImage> _locationIcon;
    Ref<Node> _cityNameTransform;
    POIUIVisualSettings* _visualSettings = nullptr;
    Node* _parentScrollTransform = nullptr;
    bool _selected = false;
};

class POIGlobeScreen : public Component, public IPOIScreen, public IContextInitializable, public IContextReleasable {
public:
    static constexpr std::string_view SightsText = "POI_SIGHTS";
    static constexpr std::string_view ComingSoonText = "COMING_SOON";
    static constexpr std::string_view DummyLocationUid = "dummy_location";

    static void Describe(TypeBuilder<POIGlobeScreen>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void InitializeByScreenSystem() override {}
    void OnShow(bool allowNavigation) override;
    void OnHide() override;
    void OnExit() override { OnHide(); }
    [[nodiscard]] Node& ScreenNode() override { return GetNode(); }

    void SetReadyToInitialShow() { _initialShow = true; }
    /// The last picture when none is the city's.
    [[nodiscard]] std::shared_ptr<const Sprite> GetBgSpriteByUid(std::string_view uid) const;
    /// "won/all", the levels of trading cards left out.
    [[nodiscard]] std::string GetLocationProgress(std::string_view locationUid) const;
    void LeaveScreen();
    void SetupLocationsMap(IConfig& config, const UpdatedConfigs& updatedConfigs);
    [[nodiscard]] const std::string& CurrentLocationUid() const { return _currentLocationUid; }
    [[nodiscard]] int ItemsCount() const { return static_cast<int>(_locationItems.size()); }
    /// As a tap on the list would.
    void SelectPage(int page);

private:
    void RefreshViewForLocation(const std::string& uid);
    void RefreshViewForPage(int page);
    void InitScroll();
    void OnPageChanged(int page);
    /// A tap on the list, not part of a drag: the city under it comes to the middle.
    void OnScrollClick(Vec2 position);
    void OnLocationClicked();
    void OnIntroFinished();
    void SetListShown(bool shown);

    Ref<Node> _selectedLocationMarker, _listRoot, _contentTr;
    Ref<PageSnap> _scrollRect;
    /// Lies over the list: passes the drags on to it and tells the taps.
    Ref<ScrollHelper> _scrollHelper;
    Ref<POIGlobe> _globe;
    Ref<Image> _locationImage;
    Ref<Button> _goToLocationButton;
    Ref<Text> _locationText, _progressText, _lockedText;
    Asset<Template> _locationItem;
    std::vector<StringSpritePair> _locationBgSprites;

    std::vector<GlobePOIUIItem*> _locationItems;
    OrderedMap<std::string, FBConfig::LocationConfig> _locationsMap;
    std::vector<FBConfig::LocationConfig> _visibleLocations;
    std::string _currentLocationUid;
    bool _initialShow = false;

    IContext* _context = nullptr;
    Service<IConfig> _config;
    Service<ILocalizationManager> _localizationManager;
    Service<LevelLocationManager> _levelLocationManager;
    Service<POIScreensSystem> _screenSystem;
    Service<NotifierAggregator> _notifiers;
};

}  // namespace QFN
