/*
 * Turns the city configuration and the player's progress into the LocationItem values that lists
 * of cities show, and puts one such value on screen. List filters and sorts the cities, reads
 * their state from LocationManager and binds the tap action. ShowItem draws an item and then keeps
 * it, so that OnClick can run its action later. LocationsPanelMapping resolves the uids that items
 * carry into mechanics and scenery.
 */
#include "world/globe/LocationItem.h"

#include "assets/loadable/AsyncLoadable.h"
#include "config/IConfig.h"
#include "core/scene/NodeExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "util/EnumerableExtensions.h"
#include "world/cities/LocationManager.h"

namespace QFN {

// The limit is inclusive: a locked city of order 20 is listed, while one of order 21 must be
// unlocked or open for preview.
bool IsCityListed(const FBConfig::LocationConfig& config, LocationManager& locationManager) {
    return config.CityOrder() <= MinNumberOfCities || locationManager.IsLocationUnlocked(config.Uid()) ||
           locationManager.IsLocationAvailableForPreview(config.Uid());
}

std::vector<FBConfig::LocationConfig> CitiesInOrder(const IConfig& config) {
    auto cities = config.Get<FBConfig::LocationConfig>().Values();
    std::erase_if(cities, DummyLocationGenerator::IsDummy);
    // Stable, so cities of equal CityOrder keep the order in which the table gave them.
    std::ranges::stable_sort(cities, {}, &FBConfig::LocationConfig::CityOrder);
    return cities;
}

std::vector<LocationItem> LocationItem::List(const IConfig& config, LocationManager& locationManager,
                                             const std::function<void(const std::string&)>& onClick) {
    // Comes before the state queries below, so that they already see what this check changes.
    locationManager.CheckForUnlockedLocation();
    std::vector<LocationItem> items;
    for (const auto& city : CitiesInOrder(config)) {
        if (!IsCityListed(city, locationManager)) continue;
        const std::string uid = city.Uid();
        const auto location = locationManager.GetLocationByUid(uid);
        const auto progress = location->GetStagesProgress();
        const auto settings = city.LocationsPanelSettings();
        // bind_front stores its own copies of onClick and uid, so the action outlives this loop
        // and the caller's function object. Highlighted stays false here and is left to the
        // caller.
        LocationItem& item = items.emplace_back(LocationItem{
            .LocationUid = uid,
            .Title = location->LocalizedName(),
            .Number = std::to_string(city.CityOrder()),
            .Thumbnail = settings ? settings.Thumbnail() : city.CityListImageName(),
            .Unlocked = locationManager.IsLocationUnlocked(uid),
            .CanBePreviewed = locationManager.IsLocationAvailableForPreview(uid),
            .ClassicProgress = progress.good,
            .MediumProgress = progress.better,
            .HardProgress = progress.best,
            .FillerOverride = settings.FillerOverride(),
            .ClickAction = std::bind_front(onClick, uid),
        });
        // The reference is good only until the next emplace_back, which may move the items.
        for (const std::string& mechanic : settings.M3()) item.Match3Mechanics.push_back(mechanic);
    }
    return items;
}

void M3MechanicConfig::Describe(TypeBuilder<M3MechanicConfig>& type) {
    QFN_MEMBERS(Uid, Sprite, TitleUid, DescriptionUid);
    type.TextIds({"TitleUid", "DescriptionUid"});
}

void FillerConfig::Describe(TypeBuilder<FillerConfig>& type) { QFN_MEMBERS(Uid, Weight, Prefab); }

void LocationsPanelMapping::Describe(TypeBuilder<LocationsPanelMapping>& type) {
    QFN_MEMBERS(_m3MechanicConfigsList, _fillerConfigsList);
}

// Returns a pointer into the asset's own list, or null for an unknown uid, which the caller has to
// check.
const M3MechanicConfig* LocationsPanelMapping::FindMechanic(std::string_view uid) const {
    const auto found = std::ranges::find(_m3MechanicConfigsList, uid, &M3MechanicConfig::Uid);
    return found == _m3MechanicConfigsList.end() ? nullptr : &*found;
}

// Without a match each call draws anew, so RowFor asks once per row and keeps the filler it
// spawned.
FillerConfig LocationsPanelMapping::PickFiller(std::string_view uid) const {
    const auto found = std::ranges::find(_fillerConfigsList, uid, &FillerConfig::Uid);
    return found != _fillerConfigsList.end() ? *found
                                             : GetRandomItemByWeight(_fillerConfigsList, &FillerConfig::Weight);
}

void LocationItemViewBase::Describe(TypeBuilder<LocationItemViewBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_titleText, _progressText, _thumbnail, _grayscaleSwapper, _classicStar, _mediumStar, _hardStar,
                _globalProgressImage, _unlockedObjects, _previewObjects, _lockedObjects, OnClick);
}

void LocationItemViewBase::ShowItem(LocationItem item) {
    constexpr float LevelsInCity = 100;
    _titleText->SetText(item.Title);
    // An item without a picture leaves the thumbnail as it was.
    if (!item.Thumbnail.empty()) _thumbnail->Show(item.Thumbnail);
    // Exactly one of the three groups is on. Unlocked wins: a city that is both unlocked and open
    // for preview shows the unlocked objects.
    Enable(_unlockedObjects, item.Unlocked);
    Enable(_previewObjects, !item.Unlocked && item.CanBePreviewed);
    Enable(_lockedObjects, !item.Unlocked && !item.CanBePreviewed);
    _grayscaleSwapper.SetOriginalValue(item.Unlocked && !item.CanBePreviewed);

    ILocation::StagesProgress progress;
    if (item.Unlocked) {
        // A fill is a share of 100 levels, in float because LevelsInCity is one: 40 levels won
        // once give 0.4.
        _classicStar->fillAmount = item.ClassicProgress / LevelsInCity;
        _mediumStar->fillAmount = item.MediumProgress / LevelsInCity;
        _hardStar->fillAmount = item.HardProgress / LevelsInCity;
        progress = {.good = item.ClassicProgress, .better = item.MediumProgress, .best = item.HardProgress};
    }
    _globalProgressImage->fillAmount = progress.Fraction();
    _progressText->SetText(fmt::format("{}%", progress.Percent()));
    // Moved last, since everything above still reads the item.
    _locationItem = std::move(item);
}

void LocationItemViewBase::OnClick() {
    // Runs a copy, because the action may lead to a new ShowItem that replaces _locationItem while
    // it is still running.
    if (const auto action = _locationItem.ClickAction) action();
}

void M3MechanicItem::Describe(TypeBuilder<M3MechanicItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image);
}

void M3MechanicItem::Setup(const M3MechanicConfig& config, bool isLocked) {
    GetNode().name = config.Uid;
    _image->sprite = config.Sprite;
    if (isLocked) _image->material.SetFloat("_Grey", 1);
}

}  // namespace QFN
