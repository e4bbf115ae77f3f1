/*
 * Keeps three things in step: the list of cities, the earth's rotation and the panel of texts and
 * picture for the current city. Showing the screen takes the city from the screen system, fills
 * the panel, builds the list once and then either spins the earth with the list hidden or places
 * the list at once. After that a tap or drag ends in a page change, which updates the current city
 * and turns the earth. The current uid is the shared state: hiding clears it, and late callbacks
 * and the button test it before acting.
 */
#include "world/poi/screens/POIGlobeScreen.h"

#include <algorithm>
#include <stdexcept>

#include "assets/images/ImageContentCacheSystem.h"
#include "assets/loadable/AsyncLoadable.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageSnap.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "ui/widgets/list/ScrollHelpers.h"
#include "world/cities/LevelLocationManager.h"
#include "world/cities/LocationManager.h"

namespace QFN {

void POIUIVisualSettings::Describe(TypeBuilder<POIUIVisualSettings>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(SelectedLocationColor, NotSelectedLocationColor, SelectedLocationGradient, ExpandableTextParams);
}

void StringSpritePair::Describe(TypeBuilder<StringSpritePair>& type) { QFN_MEMBERS(String, Sprite); }

void LocationRot::Describe(TypeBuilder<LocationRot>& type) { QFN_MEMBERS(Uid, RotYZ); }

void POIGlobe::Describe(TypeBuilder<POIGlobe>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_introCircles, _introTime, _locationRotTime, _earthTransform, _locationRots);
}

// The spin is relative, so with the default 5 circles it adds 1800 degrees and ends facing where
// it began. Turning to a city is left to the callback, which can rely on the rotations having been
// read here.
void POIGlobe::Init(IContext& context, std::function<void()> onIntroFinished) {
    _tweener.Kill();
    _tweener = Tweens::Rotate(*_earthTransform, Vec3(0, _introCircles * 360, 0), _introTime)
                   .SetRelative()
                   .SetEase(Ease::OutQuad)
                   .OnComplete(this, [onIntroFinished = std::move(onIntroFinished)] {
                       if (onIntroFinished) onIntroFinished();
                   });
    ReadLocations(context);
}

void POIGlobe::ReadLocations(IContext& context) {
    // A filled table is kept, so later calls cost nothing and a config change does not alter it.
    // If no uid matched, the table stays empty and the next call reads again.
    if (!_locationRotsDict.empty()) return;
    const auto cities = context.Resolve<IConfig>().Get<FBConfig::LocationConfig>();
    for (const LocationRot& rot : _locationRots) {
        // Only cities the config knows get a rotation; the second loop reports the opposite gap,
        // cities without one. Both only log, and the dummy entry is expected to have none.
        if (cities.contains(rot.Uid)) {
            _locationRotsDict[rot.Uid] = rot.RotYZ;
        } else {
            BDebug::LogWarning(LogCat::Poi, "Location uid {} not found in the config", rot.Uid);
        }
    }
    for (const auto& [uid, city] : cities) {
        if (!_locationRotsDict.contains(uid) && uid != POIGlobeScreen::DummyLocationUid)
            BDebug::LogWarning(LogCat::Poi, "Location uid {} not found in the POIGlobe settings", uid);
    }
}

void POIGlobe::GoToLocation(const std::string& locationUid) {
    const auto found = _locationRotsDict.find(locationUid);
    // An unknown uid returns before the tween is killed, so a turn already running carries on.
    if (found == _locationRotsDict.end()) {
        if (locationUid != POIGlobeScreen::DummyLocationUid)
            BDebug::LogError(LogCat::Poi, "Location {} is not found in POiGlobe", locationUid);
        return;
    }
    _tweener.Kill();
    // The shortest way round: the current angles are brought within half a turn of the target first.
    Vec3 angles = _earthTransform->Angles();
    const Vec3 target(0, found->second.x, found->second.y);
    // std::remainder gives a difference from -180 to 180. From 350 to a target of 10 it turns 340
    // into -20, so the earth restarts at -10 and moves 20 degrees forward instead of 340 back.
    // Axis 0 is left out and simply tweens to 0.
    for (int axis = 1; axis < 3; ++axis)
        angles[axis] = target[axis] + std::remainder(angles[axis] - target[axis], 360.f);
    _earthTransform->SetAngles(angles);
    _tweener = Tweens::Rotate(*_earthTransform, target, _locationRotTime).SetEase(Ease::InOutQuad);
}

void POIGlobe::InstantGoToLocation(const std::string& locationUid) {
    const auto found = _locationRotsDict.find(locationUid);
    if (found == _locationRotsDict.end()) {
        BDebug::LogWarning(LogCat::Poi, "Location {} is not found in POiGLobe", locationUid);
        return;
    }
    // A running turn would overwrite the angles set next, so it is stopped first.
    _tweener.Kill();
    _earthTransform->SetAngles(Vec3(0, found->second.x, found->second.y));
}

void GlobePOIUIItem::Describe(TypeBuilder<GlobePOIUIItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text, _gradient, _locationIcon, _cityNameTransform);
}

void GlobePOIUIItem::InitItem(Node& parentScrollTransform, const std::string& locationSprite,
                              const FBConfig::LocationConfig& locationConfig, IContext& context) {
    // Update measures its distance from this node and does nothing until it is set.
    _parentScrollTransform = &parentScrollTransform;
    if (!locationSprite.empty()) {
        _locationIcon->Show(locationSprite);
    } else {
        _locationIcon->Hide();
    }
    LocationUid = std::string(locationConfig.Uid());
    // The settings may be missing; Refresh then leaves the text and gradient colours as they are.
    _visualSettings = context.TryResolve<POIUIVisualSettings>().Get();
    _text->SetText(context.Resolve<ILocalizationManager>().getLocalizedText(locationConfig.LocationName()));
}

// Selection fixes the scale and full opacity here, because Update skips a selected item. An
// unselected item gets its scale and alpha back from Update, which also replaces the alpha that
// the colour assignment brings.
void GlobePOIUIItem::Refresh(bool selected) {
    _selected = selected;
    if (_visualSettings) {
        _text->color = selected ? _visualSettings->SelectedLocationColor : _visualSettings->NotSelectedLocationColor;
        if (_gradient) _gradient->color = _visualSettings->SelectedLocationGradient;
    }
    if (_gradient) _gradient->GetNode().SetActive(selected);
    if (selected) {
        _cityNameTransform->SetScale(SelectedScale);
        SetAlpha(1);
    }
}

void GlobePOIUIItem::Update() {
    if (_selected || !_parentScrollTransform) return;
    const float distance = std::abs(_parentScrollTransform->WorldPosition().y - _cityNameTransform->WorldPosition().y);
    // Fades and shrinks with vertical distance from the scroll node. At 40 units alpha is 0.5 and
    // the scale 0.7 + 0.55 * 0.5 = 0.975; from 80 units on, the item is fully transparent at scale
    // 0.7.
    const float alpha = 1 - std::min(distance / ScaleChangeDistance, 1.f);
    _cityNameTransform->SetScale(MinScale + (MaxScale - MinScale) * alpha);
    SetAlpha(alpha);
}

void GlobePOIUIItem::SetAlpha(float alpha) {
    _text->color = _text->color.WithAlpha(alpha);
    // An icon that has no sprite yet is left untouched.
    if (_locationIcon && _locationIcon->Image().sprite) {
        auto& image = _locationIcon->Image();
        image.color = image.color.WithAlpha(alpha);
    }
}

void POIGlobeScreen::Describe(TypeBuilder<POIGlobeScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_selectedLocationMarker, _listRoot, _contentTr, _scrollRect, _scrollHelper, _globe, _locationImage,
                _goToLocationButton, _locationText, _progressText, _lockedText, _locationItem, _locationBgSprites,
                LeaveScreen, OnLocationClicked);
}

void POIGlobeScreen::InitializeByContext(IContext& context) {
    _currentLocationUid.clear();
    // Clears the intro request, so SetReadyToInitialShow has to be called after this and before
    // OnShow for the earth to spin.
    _initialShow = false;
    _context = &context;
    context.Inject(_config, _localizationManager, _levelLocationManager, _screenSystem, _notifiers);
    FollowConfig(*_config, this, &POIGlobeScreen::SetupLocationsMap);
    // Removing before adding keeps one handler when the screen is initialized again, so a click is
    // not handled twice.
    _goToLocationButton->onClick.RemoveAll(this);
    _goToLocationButton->onClick.Add(this, &POIGlobeScreen::OnLocationClicked);
    _visibleLocations = _levelLocationManager->GetAccessibleLocations();
    // The dummy comes from the generator and not from the accessible locations, so it is added
    // both to the list and to the map that the page handlers look uids up in.
    _visibleLocations.push_back(DummyLocationGenerator::GenerateDummy());
    _locationsMap[std::string(DummyLocationUid)] = _visibleLocations.back();
}

void POIGlobeScreen::ReleaseByContext(IContext&) {
    IConfig::OnConfigUpdated.RemoveAll(this);
    _context = nullptr;
}

void POIGlobeScreen::SetupLocationsMap(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates that do not touch the location table leave the map alone.
    if (!updatedConfigs.Overlaps<FBConfig::LocationConfig>()) return;
    const auto dummy = _locationsMap.find(std::string(DummyLocationUid));
    std::optional<FBConfig::LocationConfig> kept;
    // Copied out because clear() destroys the entry and the loop below refills from the config
    // alone. Without the dummy in the map, OnPageChanged would ignore its page.
    if (dummy != _locationsMap.end()) kept = dummy->second;
    _locationsMap.clear();
    for (const auto& [uid, city] : config.Get<FBConfig::LocationConfig>()) _locationsMap[std::string(uid)] = city;
    if (kept) _locationsMap[std::string(DummyLocationUid)] = *kept;
}

std::shared_ptr<const Sprite> POIGlobeScreen::GetBgSpriteByUid(std::string_view uid) const {
    if (_locationBgSprites.empty()) return nullptr;
    for (const StringSpritePair& pair : _locationBgSprites) {
        if (pair.String == uid) return pair.Sprite.Shared();
    }
    return _locationBgSprites.back().Sprite.Shared();
}

std::string POIGlobeScreen::GetLocationProgress(std::string_view locationUid) const {
    return fmt::format("{}/{}", _levelLocationManager->GetPassedLevelsNumber(locationUid),
                       _levelLocationManager->GetLevelsNumber(locationUid));
}

void POIGlobeScreen::LeaveScreen() { _screenSystem->Exit(); }

void POIGlobeScreen::OnShow(bool) {
    _currentLocationUid = _screenSystem->LocationUid();
    // An unknown city stops here, before RefreshViewForLocation, which throws for a uid that is
    // not in the map.
    if (_currentLocationUid.empty() || !_locationsMap.contains(_currentLocationUid)) {
        BDebug::LogWarning(LogCat::Poi, "Location {} is not found in the location dict", _currentLocationUid);
        return;
    }
    _scrollHelper->OnClick.RemoveAll(this);
    _scrollHelper->OnClick.Add(this, &POIGlobeScreen::OnScrollClick);
    RefreshViewForLocation(_currentLocationUid);
    // Has to precede the page lookup below: the first call sorts _visibleLocations into the order
    // of the list items, which makes an index in it a page number.
    InitScroll();
    // The screen may have opened on a city's page, and come here by its way back, without the earth's intro.
    _globe->ReadLocations(*_context);
    if (_initialShow) {
        _globe->Init(*_context, Bind(this, [this] { OnIntroFinished(); }));
        // The list stays hidden during the spin, and OnIntroFinished brings it back. The request
        // is used up here, so the next showing goes straight to the list.
        SetListShown(false);
        _initialShow = false;
    } else {
        const auto found = std::ranges::find_if(
            _visibleLocations, [&](const FBConfig::LocationConfig& city) { return city.Uid() == _currentLocationUid; });
        const int page = found == _visibleLocations.end() ? 0 : static_cast<int>(found - _visibleLocations.begin());
        _scrollRect->GoToPage(page, false);
        RefreshViewForPage(page);
        SetListShown(true);
    }
    // Subscribed after the list has been placed. OnHide removed the earlier handler, so a page
    // change raised during the placing above does not reach OnPageChanged.
    _scrollRect->onPageChanged.RemoveAll(this);
    _scrollRect->onPageChanged.Add(this, &POIGlobeScreen::OnPageChanged);
    // The photo feed's pictures are fetched again when a place is opened.
    if (const auto images = _context->TryResolve<ImageContentCacheSystem>()) images->CleanRamCacheForTag("POIContent");
}

// OnExit leads here too, and a second run changes nothing more. The list items and the map survive
// for the next showing.
void POIGlobeScreen::OnHide() {
    if (_scrollRect) _scrollRect->onPageChanged.RemoveAll(this);
    if (_scrollHelper) _scrollHelper->OnClick.RemoveAll(this);
    _currentLocationUid.clear();
}

void POIGlobeScreen::SetListShown(bool shown) {
    _listRoot->SetActive(shown);
    _scrollHelper->GetNode().SetActive(shown);
    _goToLocationButton->GetNode().SetActive(shown);
    _selectedLocationMarker->SetActive(shown);
}

void POIGlobeScreen::InitScroll() {
    // The items are built on the first showing and reused afterwards.
    if (!_locationItems.empty()) return;
    std::vector<FBConfig::LocationConfig> ordered = _visibleLocations;
    // The stable sort keeps cities of equal order in their previous sequence: orders 2, 1, 1
    // become the two 1s as they stood, then the 2.
    std::ranges::stable_sort(ordered, {}, [](const FBConfig::LocationConfig& city) { return city.CityOrder(); });
    // Stays -1 when the current city is not in the list, and the max() below then opens page 0.
    int current = -1;
    for (const FBConfig::LocationConfig& city : ordered) {
        auto& item = _locationItem->Instantiate(_contentTr.Get()).Require<GlobePOIUIItem>();
        const int index = static_cast<int>(_locationItems.size());
        if (city.Uid() == _currentLocationUid) current = index;
        _locationItems.push_back(&item);
        item.InitItem(_scrollRect->GetNode(), std::string(city.IconName()), city, *_context);
    }
    _visibleLocations = std::move(ordered);
    // The pages have only just been instantiated, so the snap is refreshed before being sent to
    // one of them.
    _scrollRect->Refresh();
    _scrollRect->GoToPage(std::max(current, 0), false);
}

void POIGlobeScreen::SelectPage(int page) {
    if (_locationItems.empty()) return;
    // Only moves the list; the highlight, the texts and the earth follow through OnPageChanged.
    _scrollRect->GoToPage(page);
}

void POIGlobeScreen::OnScrollClick(Vec2 position) {
    for (int page = 0; page < ItemsCount(); ++page) {
        // The first item under the point wins, and a tap between items does nothing.
        if (Screen::BoundsOf(_locationItems[page]->GetNode()).Contains(position)) return SelectPage(page);
    }
}

// Fills the panel for one of three cases, tested in this order: the dummy, a city coming soon, an
// ordinary city. The uid must be in _locationsMap; OnShow and OnPageChanged check that before
// calling.
void POIGlobeScreen::RefreshViewForLocation(const std::string& uid) {
    if (const auto sprite = GetBgSpriteByUid(uid)) _locationImage->sprite = sprite;
    const auto found = _locationsMap.find(uid);
    if (found == _locationsMap.end())
        throw std::logic_error("LocationUid " + uid + " was not found in locations config");
    const FBConfig::LocationConfig& city = found->second;
    auto text = [this](std::string_view id) { return _localizationManager->getLocalizedText(id); };
    // Returns before the level manager is asked about a uid that is no real city.
    if (DummyLocationGenerator::IsDummy(city)) {
        _lockedText->GetNode().SetActive(true);
        _lockedText->SetText(text("DUMMY_LOCATION_DESC"));
        _progressText->SetText("");
        _locationText->SetText(text(SightsText));
        _goToLocationButton->SetInteractable(false);
        return;
    }
    const bool allowed = _levelLocationManager->IsAllowedForExamination(uid);
    const bool coming = city.IsComingSoon();
    _lockedText->GetNode().SetActive(!allowed || coming);
    // Takes precedence over the lock: a city that is both locked and coming soon shows only the
    // coming-soon text.
    if (coming) {
        _lockedText->SetText(text(ComingSoonText));
        _progressText->SetText("");
        _locationText->SetText(text(ComingSoonText));
        _goToLocationButton->SetInteractable(false);
        return;
    }
    if (!allowed) _lockedText->SetText(_levelLocationManager->GetFinishPrevLocationText(uid));
    _progressText->SetText(GetLocationProgress(uid));
    _locationText->SetText(text(SightsText));
    // The button stays live for a locked city as well, because OnLocationClicked answers that tap
    // by pulsing the lock text.
    _goToLocationButton->SetInteractable(true);
}

void POIGlobeScreen::RefreshViewForPage(int page) {
    for (int i = 0; i < ItemsCount(); ++i) _locationItems[i]->Refresh(i == page);
    if (page >= 0 && page < ItemsCount() && _locationItems[page]->LocationUid != _currentLocationUid)
        _globe->InstantGoToLocation(_locationItems[page]->LocationUid);
}

void POIGlobeScreen::OnPageChanged(int page) {
    if (page < 0 || page >= ItemsCount()) {
        BDebug::LogWarning(LogCat::Poi, "Page {} reset to 0", page);
        page = 0;
    }
    for (int i = 0; i < ItemsCount(); ++i) _locationItems[i]->Refresh(i == page);
    // Page 0 does not exist in an empty list, so this must come before the indexing below.
    if (_locationItems.empty()) return;
    const std::string& uid = _locationItems[page]->LocationUid;
    // The current city ends here after its highlight is refreshed, so settling on the same page
    // neither ticks nor restarts the turn.
    if (!_locationsMap.contains(uid) || uid == _currentLocationUid) return;
    _currentLocationUid = uid;
    RefreshViewForLocation(uid);
    if (!uid.empty()) {
        AudioProxy::PlaySound("ScrollTick");
        _globe->GoToLocation(uid);
    }
}

void POIGlobeScreen::OnLocationClicked() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (_currentLocationUid.empty()) {
        BDebug::LogError(LogCat::Poi, "_currentLocationUid is null or empty!");
        return;
    }
    if (!_levelLocationManager->IsAllowedForExamination(_currentLocationUid)) {
        Node& locked = _lockedText->GetNode();
        const Vec3 rest = locked.Scale();
        Tweens::Sequence(this)
            .Append(Tweens::Scale(locked, rest * 1.3f, 0.1f))
            .Append(Tweens::Scale(locked, rest, 0.1f));
        return;
    }
    // Stored before the switch: OnShow reads this uid on the way back, and OnHide clears the
    // screen's own copy.
    _screenSystem->SetLocationUid(_currentLocationUid);
    _screenSystem->SwitchScreen(POIScreenType::Location, false, false);
    _notifiers->ResetPoiUnlockerNotifier();
}

void POIGlobeScreen::OnIntroFinished() {
    // The intro may end after the player has left the screen, which forgets its city.
    if (_currentLocationUid.empty()) return;
    // Starts from where the spin ended and takes the short way to the city.
    _globe->GoToLocation(_currentLocationUid);
    SetListShown(true);
    const auto found = std::ranges::find_if(
        _locationItems, [&](const GlobePOIUIItem* item) { return item->LocationUid == _currentLocationUid; });
    const int page = found == _locationItems.end() ? 0 : static_cast<int>(found - _locationItems.begin());
    // A page change raised by this finds the city already current, so it does not play the tick or
    // turn the earth again.
    _scrollRect->GoToPage(page, false);
    for (int i = 0; i < ItemsCount(); ++i) _locationItems[i]->Refresh(i == page);
}

}  // namespace QFN
