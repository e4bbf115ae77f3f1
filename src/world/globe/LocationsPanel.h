// The pop-up that lists the cities, from the first at the bottom upwards.
#pragma once

#include "core/events/Events.h"
#include "engine/animation/Tween.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/layout/ScrollToAction.h"
#include "world/globe/LocationItem.h"

namespace QFN {

class AutoDisableNotVisibleListItemsInScrollWithMask;
class FloatingTextEffect;
class IEventDispatcher;
class IPlayerManager;
class ScrollView;

/// The player picked a city, which is the current one now.
QFN_EVENT(LocationSelectedEvent);
QFN_EVENT(LocationsPanelClosedEvent);

/// One city's row.
class Button;
class LocationItemView : public LocationItemViewBase {
public:
    static void Describe(TypeBuilder<LocationItemView>& type);

    void Setup(LocationItem locationItem, float introAnimationDelay);
    void Reset() { _setupped = false; }

    /// With the mechanic's place in the world.
    Signal<const M3MechanicConfig&, Vec3> MechanicClicked;
    Ref<Node> SpeechBubbleRoot;
    Ref<Node> RelatedFiller;

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshAnimator();
    void SpawnMechanics();

    Ref<Animator> _animator;
    Ref<Node> _match3MechanicsHolder, _match3MechanicsRoot, _highlightHolder;
    /// What shows only in a row with mechanics, and only in one without.
    std::vector<Ref<Node>> _expandedObjects, _nonExpandedObjects;
    Asset<Template> _mechanicPrefab, _plusPrefab;
    Asset<LocationsPanelMapping> _locationsPanelMapping = "LocationsPanelMapping";
    float _defaultItemHeight = 0, _extendedItemHeight = 0;

    double _minTimeForIntroAnimation = 0;
    bool _setupped = false;
    RoutineHandle _intro;
};

/// Explains one mechanic.
class LocationsPanelSpeechbubble : public GenericSpeechBubble {
public:
    static void Describe(TypeBuilder<LocationsPanelSpeechbubble>& type);

    void ShowMechanic(const M3MechanicConfig& m3MechanicConfig, Vec3 position);

private:
    Ref<LocalizedTextPro> _description;
    Ref<Image> _image;
};

class LocationsPanelViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<LocationsPanelViewPresenter>& type);

    /// The rows up to this one appear at once at the next Setup, and the later ones in turn.
    void SetupInstantIndex(int instantIndex) { _instantIndex = instantIndex; }
    void Setup(const std::vector<LocationItem>& locationItems);
    /// From two rows before it.
    void ScrollToItem(int toIndex, bool instant);
    void ShowInformationOnLockedCity(std::string_view locationUid);

private:
    void OnWake() override;
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;
    LocationItemView& RowFor(const LocationItem& item);
    /// Puts it on top of what has been laid out.
    void Stack(Node& element);

    Ref<ScrollView> _scrollRect;
    Ref<Node> _fillerRoot, _cityItemsRoot, _moreCitiesHolder;
    Asset<Template> _locationItemPrefab;
    Asset<LocationsPanelMapping> _locationsPanelMapping = "LocationsPanelMapping";
    Ref<LocationsPanelSpeechbubble> _locationsPanelSpeechbubble;
    Ref<AutoDisableNotVisibleListItemsInScrollWithMask> _listItemsAutoDisabler;
    Ref<FloatingTextEffect> _floatingTextEffect;
    float _introAnimationMinDelay = 0.3f, _heightOffset = 200;
    Ref<Button> _passportButton;
    Service<class PassportManager> _passportManager;

    /// Kept from one opening to the next, so that a city keeps its filler.
    OrderedMap<std::string, Ref<LocationItemView>> _spawnedItems;
    std::vector<Ref<Node>> _rows;
    float _currentVerticalLayoutListSizeY = 0;
    int _instantIndex = 0;
    std::unique_ptr<ScrollToAction> _scrollToAction;
};

class LocationPanelController : public BaseModalsController<LocationsPanelViewPresenter> {
public:
    /// These two hold for the next opening.
    void ScrollToItem(std::string_view locationUid) {
        if (!locationUid.empty()) _scrollToLocationUid = locationUid;
    }
    void HighlightItem(std::string_view locationUid) { _highlightLocationUid = locationUid; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void LocationItemClicked(const std::string& uid);

    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    Service<IConfig> _config;
    Service<LocationManager> _locationManager;
    std::string _scrollToLocationUid, _highlightLocationUid;
    /// Only the first opening that asks for the current city scrolls to it.
    bool _longScroll = true;
};

}  // namespace QFN
