/*
 * Keeps a copy of the city records sorted by CityOrder and answers questions about neighbours,
 * predecessors and level counts from it. The list is rebuilt when the location config changes, and
 * a city's position in it, found by IndexOf, is what "previous" and "nearest" mean here. Locks,
 * texts and progress are asked of the other services on each call.
 */
#include "world/cities/LevelLocationManager.h"

#include "account/level/Level.h"
#include "config/IConfig.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

// The city itself counts as one of them when it may be looked at.
constexpr size_t NeighboursWanted = 3;

}  // namespace

void LevelLocationManager::InitializeByContext(IContext& context) {
    context.Inject(_config, _locationManager, _lockManager, _localizationManager);
    FollowConfig(*_config, this, &LevelLocationManager::SetupOrderedLocations);
}

void LevelLocationManager::SetupOrderedLocations(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::LocationConfig>()) return;
    _orderedLocations = config.Get<FBConfig::LocationConfig>().Values();
    // A stable sort leaves cities with an equal CityOrder in the order of the config.
    std::ranges::stable_sort(_orderedLocations, {}, &FBConfig::LocationConfig::CityOrder);
}

int LevelLocationManager::IndexOf(std::string_view locationUid) const {
    const auto city = std::ranges::find(_orderedLocations, locationUid, &FBConfig::LocationConfig::Uid);
    return city == _orderedLocations.end() ? -1 : static_cast<int>(city - _orderedLocations.begin());
}

std::vector<FBConfig::LocationConfig> LevelLocationManager::GetAccessibleLocations() const {
    std::vector<FBConfig::LocationConfig> cities = _orderedLocations;
    // Works on a copy; the shared list keeps the coming cities, so they still count as neighbours
    // and predecessors.
    std::erase_if(cities, [](const FBConfig::LocationConfig& city) { return city.IsComingSoon(); });
    return cities;
}

// Widens the search by one step to both sides until enough cities are found or the list is
// exhausted. From index 5 with all open it takes 5, 4 and 6. If 4 is locked, only two are found at
// distance 1, and distance 2 adds both 3 and 7, which makes four.
std::vector<FBConfig::LocationConfig> LevelLocationManager::GetNeighbourLocations(std::string_view locationUid) const {
    const int index = IndexOf(locationUid);
    if (index < 0) {
        BDebug::LogError(LogCat::General, "Location {} not found", locationUid);
        return {};
    }

    std::vector<FBConfig::LocationConfig> cities;
    const int count = static_cast<int>(_orderedLocations.size());
    const auto add = [&](int at) {
        // The bounds test has to come first, as one side may run off the list while the other goes
        // on.
        if (at >= 0 && at < count && IsAllowedForExamination(_orderedLocations[at].Uid()))
            cities.push_back(_orderedLocations[at]);
    };
    add(index);
    for (int distance = 1; distance < count && cities.size() < NeighboursWanted; ++distance) {
        add(index - distance);
        add(index + distance);
    }
    // They were gathered by distance, such as 5, 4, 6, and go back into city order.
    std::ranges::stable_sort(cities, {}, &FBConfig::LocationConfig::CityOrder);
    return cities;
}

FBConfig::LocationConfig LevelLocationManager::GetPrevLocation(std::string_view locationUid) const {
    const int index = IndexOf(locationUid);
    // The one test covers the first city, at 0, and an unknown one, at -1.
    return index > 0 ? _orderedLocations[index - 1] : FBConfig::LocationConfig();
}

std::string LevelLocationManager::GetFinishPrevLocationText(std::string_view locationUid) const {
    const FBConfig::LocationConfig previous = GetPrevLocation(locationUid);
    if (!previous) return {};
    return _localizationManager->getLocalizedTextWithArgs(
        "FINISH_PREV_LOCATION", _localizationManager->getLocalizedText(previous.LocationName()));
}

// The two named cities are open whatever the lock manager says.
bool LevelLocationManager::IsAllowedForExamination(std::string_view locationUid) const {
    return locationUid == "paris" || locationUid == "newyork" ||
           !_lockManager->IsLocked(locationUid, LockItemType::Location);
}

// Walks the whole level table on each call, so avoid it in code that runs every frame.
int LevelLocationManager::GetLevelsNumber(std::string_view locationUid) const {
    return static_cast<int>(
        std::ranges::count_if(_config->Get<FBConfig::LevelConfig>().Values(), [&](const FBConfig::LevelConfig& level) {
            return level.LocationUid() == locationUid && !Level::IsTradingCardUid(level.Uid());
        }));
}

// An unknown city has 0 passed levels.
int LevelLocationManager::GetPassedLevelsNumber(std::string_view locationUid) const {
    const auto city = _locationManager->GetLocationByUid(locationUid);
    return city ? city->GetFirstStagesCompletedCount() : 0;
}

}  // namespace QFN
