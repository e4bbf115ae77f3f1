/*
 * Joins the level, trading card and location tables of the config with the saved city records, and
 * answers questions about progress from both. Init has to come first, because SetupLocations reads
 * those tables and the locks. City objects are built when first asked for and kept in
 * _locationsCache, which is emptied whenever the tables or the records are replaced. Unlocks are
 * found by polling: CheckForUnlockedLocation compares the locks with the remembered list and
 * signals the newcomers. The elder points are counted in full once by SetupLocations and then kept
 * up to date win by win.
 */
#include "world/cities/LocationManager.h"

#include "account/level/LevelConfigExtension.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config_records/MapRecords.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "world/cities/LevelSelection.h"

namespace QFN {
namespace {

constexpr std::string_view DummyUid = "dummy_location";

// The name "regular" is matched by a positive Regular() amount, while any other name has to equal
// the name of a resource. The amount of a resource plays no part.
bool Pays(const FBConfig::TradingCardConfig& card, std::string_view reward) {
    for (const auto& entry : card.Reward()) {
        if (entry.Regular() > 0 && reward == "regular") return true;
        for (const auto& resource : entry.Resources()) {
            if (resource.Name() == reward) return true;
        }
    }
    return false;
}

// Fills the two uids that level states and trading card states have in common; the caller adds
// what differs.
template <class State>
std::shared_ptr<State> NewState(std::string_view uid, std::string_view cityUid) {
    auto state = std::make_shared<State>();
    state->SourceUid = std::string(uid);
    state->LocationUid = std::string(cityUid);
    return state;
}

}  // namespace

FBConfig::LocationConfig DummyLocationGenerator::GenerateDummy() {
    FBConfig::LocationConfigT dummy;
    dummy.Uid = std::string(DummyUid);
    dummy.LocationName = "DUMMY_LOCATION_NAME";
    // The largest order sorts the placeholder behind the cities with smaller ones. Arithmetic on
    // an order has to allow for it, as IsLocationAvailableForPreview does.
    dummy.CityOrder = INT32_MAX;
    dummy.IsComingSoon = true;
    return FBConfig::Pack(dummy);
}

bool DummyLocationGenerator::IsDummy(const FBConfig::LocationConfig& config) { return config.Uid() == DummyUid; }

void LocationManager::Describe(TypeBuilder<LocationManager>& type) {
    QFN_MEMBERS(GetUnlockedLocationsCount, IsLocationUnlocked, IsLocationAvailableForPreview, GetLevelStage,
                GetTotalLevelsAtStage, GetCardState, GetTotalLevelsAtMinStage, GetLastUnlockedLocation, GetElderPoints,
                CheckForUnlockedLocation, GetLocationOrder, GetTradingCardWithReward, GetLocationUidByOrder,
                GetHighestPassedLevelUid, GetLocationUidByLevelUid, GetFirstUncompletedLocationUid, InitStateOfLocation,
                LastStartedLevelUidThisSession);
    type.Property("IsMoveToLevelInProgress", &LocationManager::IsMoveToLevelInProgress)
        .Property("IsCoinsFlightActive", &LocationManager::IsCoinsFlightActive);
}

void LocationManager::Init(ILocalizationManager& localizationManager, LockManager& lockManager, IConfig& config,
                           LevelsOrderingManager& levelsOrderingManager, IPlayerManager& playerManager) {
    _localizationManager = &localizationManager;
    _lockManager = &lockManager;
    _levelsOrderingManager = &levelsOrderingManager;
    _playerManager = &playerManager;
    _config = &config;
    // Needs _config, so it runs after the pointers are set. The hash table below is built from the
    // levels it reads.
    ReadConfigs();
    // Removing first keeps a repeated Init from subscribing twice, which would run SetupConfigs
    // twice for one update.
    IConfig::OnConfigUpdated.RemoveAll(this);
    IConfig::OnConfigUpdated.Add(this, &LocationManager::SetupConfigs);

    _miscObjectsByLocation.clear();
    _locationByHashId.clear();
    for (const auto& [uid, level] : _levelConfigs) {
        const LevelLocationInfo info(level);
        // If two levels share a hash code, the first one stays and the later one is not entered.
        _locationByHashId.try_emplace(info.GetHashCode(), info);
    }
}

void LocationManager::ReadConfigs() {
    _levelConfigs = _config->Get<FBConfig::LevelConfig>();
    _tradingCardConfig = _config->Get<FBConfig::TradingCardConfig>();
    _locationConfig = _config->Get<FBConfig::LocationConfig>();
    // Cached cities were built with rows of the former tables, so they are dropped and
    // GetLocationByUid builds them anew on the next request.
    _locationsCache.clear();
}

void LocationManager::SetupConfigs(IConfig&, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::LevelConfig, FBConfig::LocationConfig>()) return;
    ReadConfigs();
    // Comes after ReadConfigs, so whatever this call asks of the registry is answered from the new
    // tables.
    _playerManager->SetCurrentLocation(_playerManager->CurrentLocationUid());
}

// Changes the caller's map as well: configured cities without a record get one there before the
// map is copied. The copy shares the records, so progress written through one map is seen through
// the other.
void LocationManager::SetupLocations(SavedLocations& locations) {
    for (const auto& [uid, city] : _locationConfig) {
        auto& record = locations[uid];
        if (!record) record = std::make_shared<PBGame::PBLocation>();
        record->UId = uid;
    }
    _locations = locations;
    _locationsCache.clear();
    _listOfUnlockedLocations.clear();
    for (const auto& [uid, record] : _locations) {
        // A saved city that has left the config is reported but keeps its record, so its progress
        // is not lost.
        if (!_locationConfig.contains(uid)) BDebug::LogError(LogCat::City, "{} will be inaccessible!", uid);
        // Cities already unlocked at this point are listed without the LocationUnlocked signal, so
        // loading a game does not announce them as new.
        if (IsLocationUnlocked(uid)) _listOfUnlockedLocations.push_back(uid);
    }
    // Looks up each real city with at(), which would throw without the records added by the first
    // loop. The signal below comes last, so its listeners find the list and the points ready.
    PrecalculateElderPoints();
    LocationsDataUpdated();
}

// Levels and trading cards are filled in separately, and each part only while it is empty. Calling
// this again therefore keeps existing progress, and a city that has levels but no cards gets just
// the cards. An unknown city throws.
void LocationManager::InitStateOfLocation(std::string_view cityUid) {
    ILocation& city = City(cityUid);
    if (city.GetLevelStates().empty()) {
        std::vector<FBConfig::LevelConfig> levels = _levelConfigs.Values();
        std::erase_if(levels, [&](const FBConfig::LevelConfig& level) { return level.LocationUid() != cityUid; });
        // States are added in the order of the level index; levels with equal indexes keep their
        // order from the config.
        std::ranges::stable_sort(levels, {}, LevelConfigExtension::GetIndex);
        for (const FBConfig::LevelConfig& level : levels) {
            const auto state = NewState<PBGame::LevelState>(level.Uid(), cityUid);
            if (!level.PoiEntityUid().empty()) state->POIMarkerState = POIMarkerStateType::Lock;
            city.AddState(state);
        }
    }
    if (!city.GetSource().TradingCardStates.empty()) return;
    for (const auto& [uid, card] : _tradingCardConfig) {
        if (card.LocationUid() != cityUid) continue;
        const auto state = NewState<PBGame::TradingCardState>(uid, cityUid);
        state->LevelUid = card.LevelUid();
        city.AddState(state);
    }
}

// Leaves out cities marked as coming soon and the placeholder, so neither counts towards elder
// points or towards having passed all locations.
std::vector<std::string> LocationManager::RealCities() const {
    std::vector<std::string> uids;
    for (const auto& [uid, city] : _locationConfig) {
        if (!city.IsComingSoon() && !DummyLocationGenerator::IsDummy(city)) uids.push_back(uid);
    }
    return uids;
}

void LocationManager::PrecalculateElderPoints() {
    _cachedElderPoints = 0;
    for (const std::string& uid : RealCities()) {
        for (const LevelStatePtr& state : _locations.at(uid)->LevelStates) {
            // The comparison adds 1 however often the level was replayed: 3 stages won and 4
            // replays give 4 points, 2 stages and no replay give 2.
            _cachedElderPoints += state->StagesWon() + (state->GrindReplays > 0);
        }
    }
}

void LocationManager::OnLevelPassed(std::string_view levelUid, bool nextStageReached, int grindReplaysNumber,
                                    bool isStartedLevelPlay) {
    // Runs before LevelPassed, so a city opened by this win is listed and announced before
    // listeners hear of the level itself.
    CheckForUnlockedLocation();
    LevelPassed(GetLevelState(levelUid), nextStageReached, isStartedLevelPlay);
    // Follows the count in PrecalculateElderPoints without a new pass over all levels: a new stage
    // or the first replay adds a point, while a second or later replay adds none.
    if (nextStageReached || grindReplaysNumber == 1) ++_cachedElderPoints;
}

std::shared_ptr<ILocation> LocationManager::GetLocationByUid(std::string_view cityUid) {
    if (!_locations.contains(cityUid)) return nullptr;
    // The first request creates an empty slot, which is filled just below. Later requests share
    // that same object until the cache is cleared.
    auto& city = _locationsCache[cityUid];
    if (!city)
        city = std::make_shared<Location>(_localizationManager, _locations.at(cityUid), _locationConfig.Find(cityUid),
                                          _levelsOrderingManager);
    return city;
}

std::optional<std::string> LocationManager::GetLocalizedLocationName(std::string_view cityUid) {
    if (const auto city = GetLocationByUid(cityUid)) return city->LocalizedName();
    return std::nullopt;
}

// The throwing counterpart of GetLocationByUid. The cache owns the object, so the reference must
// not be kept across a config update or SetupLocations.
ILocation& LocationManager::City(std::string_view cityUid) {
    if (const auto city = GetLocationByUid(cityUid)) return *city;
    throw std::invalid_argument(fmt::format("Missing location: {}", cityUid));
}

std::shared_ptr<ILocation> LocationManager::GetLocationByLevelUid(std::string_view levelUid) {
    if (const FBConfig::LevelConfig level = _levelConfigs.Find(levelUid)) return GetLocationByUid(level.LocationUid());
    BDebug::LogError(LogCat::City, "Can't find {} in LevelConfig", levelUid);
    return nullptr;
}

std::string LocationManager::GetLocationUidByLevelUid(std::string_view levelUid) const {
    if (levelUid.empty()) BDebug::LogWarning(LogCat::City, "Trying to get location of empty levelUid");
    return _levelConfigs.Find(levelUid).LocationUid();
}

// Looks for an exact match and tracks the lowest order in the same pass as the fallback. With
// orders 1, 2 and 3, asking for 7 logs a warning and gives the city of order 1.
std::string LocationManager::GetLocationUidByOrder(int order) const {
    if (_locationConfig.empty()) {
        BDebug::LogError(LogCat::City, "LocationConfig have no locations");
        return "paris";
    }
    FBConfig::LocationConfig lowest;
    for (const auto& [uid, city] : _locationConfig) {
        if (city.CityOrder() == order) return uid;
        // On a tie for the lowest order the later city wins, because equal orders also replace.
        if (!lowest || city.CityOrder() <= lowest.CityOrder()) lowest = city;
    }
    BDebug::LogWarning(LogCat::City,
                       "LocationConfig doesn't contain location with order '{}'. Fallback to first location.", order);
    return lowest.Uid();
}

LevelLocationInfo LocationManager::GetLevelLocationByHashCode(int hash) const {
    if (!_locationByHashId.contains(hash))
        BDebug::LogError(LogCat::City, "location for hashcode[{}] is not found", hash);
    return _locationByHashId.GetOr(hash);
}

bool LocationManager::IsLocationUnlocked(std::string_view cityUid) const {
    return !_lockManager->IsLocked(cityUid, LockItemType::Location);
}

// Tells what the registry has already noticed, whereas IsLocationUnlocked asks the locks afresh.
// The two differ between an unlock and the next CheckForUnlockedLocation.
bool LocationManager::IsListedAsUnlocked(std::string_view cityUid) const {
    return std::ranges::count(_listOfUnlockedLocations, cityUid) > 0;
}

// Adds cities but never removes them: one that is locked again stays listed until SetupLocations
// rebuilds the list.
void LocationManager::CheckForUnlockedLocation() {
    for (const auto& [uid, record] : _locations) {
        if (IsListedAsUnlocked(uid) || !IsLocationUnlocked(uid)) continue;
        // Listed before the signal, so a listener that asks for the unlocked cities does not set
        // off a second announcement of this one.
        _listOfUnlockedLocations.push_back(uid);
        LocationUnlocked(uid);
    }
}

const std::vector<std::string>& LocationManager::GetListOfUnlockedLocations() {
    CheckForUnlockedLocation();
    return _listOfUnlockedLocations;
}

// Sorts a copy, so the remembered list keeps its order.
std::vector<std::string> LocationManager::UnlockedInOrder() {
    std::vector<std::string> uids = GetListOfUnlockedLocations();
    std::ranges::stable_sort(uids, {}, [this](const std::string& uid) { return GetLocationOrder(uid); });
    return uids;
}

// Picks the highest order among the listed cities, or the lowest order in the config when none is
// listed. With orders 1, 2 and 3 and the first two unlocked it gives the city of order 2; with
// none unlocked, that of order 1. Without records the answer is empty.
std::string LocationManager::GetLastUnlockedLocation() {
    if (_locations.empty()) return "";
    CheckForUnlockedLocation();
    FBConfig::LocationConfig last, first;
    for (const auto& [uid, city] : _locationConfig) {
        if (IsListedAsUnlocked(uid) && (!last || city.CityOrder() > last.CityOrder())) last = city;
        if (!first || city.CityOrder() < first.CityOrder()) first = city;
    }
    return (last ? last : first).Uid();
}

bool LocationManager::IsLocationAvailableForPreview(std::string_view cityUid) {
    // True just for the order that follows the last unlocked one: after order 3, that is 4. The
    // sum is taken in 64 bits because adding 1 to INT32_MAX would overflow an int.
    return GetLocationOrder(cityUid) == int64_t{GetLocationOrder(GetLastUnlockedLocation())} + 1;
}

std::shared_ptr<ILocation> LocationManager::GetFirstUnclaimedLocation() {
    // Stores the sorted list back, so the remembered list is in city order from here on, until new
    // unlocks are appended.
    _listOfUnlockedLocations = UnlockedInOrder();
    for (const std::string& uid : _listOfUnlockedLocations) {
        if (!City(uid).IsCompleted()) continue;
        if (std::ranges::count(_playerManager->Player().ClaimedLocations(), uid) == 0) return GetLocationByUid(uid);
    }
    return nullptr;
}

std::string LocationManager::GetFirstUncompletedLocationUid() {
    const std::vector<std::string> uids = UnlockedInOrder();
    for (const std::string& uid : uids) {
        if (!City(uid).IsCompleted()) return uid;
    }
    // With every unlocked city completed, the answer is the last of them by order. With none
    // unlocked, it falls back on GetLastUnlockedLocation.
    return uids.empty() ? GetLastUnlockedLocation() : uids.back();
}

bool LocationManager::AreAllLocationsPassed() {
    return std::ranges::all_of(RealCities(), [this](const std::string& uid) {
        // The list is checked first, and listed cities have a record, so City cannot throw here. A
        // city without level states has no level at stage 0 either, so the test for empty states
        // keeps it from counting as passed.
        return IsListedAsUnlocked(uid) && !City(uid).GetLevelStates().empty() &&
               City(uid).GetTotalLevelsAtStage(0) == 0;
    });
}

bool LocationManager::HasLevelsByPredicate(std::string_view cityUid, const LevelPredicate& predicate) {
    return std::ranges::any_of(City(cityUid).GetLevelStates(), [&](const auto& state) { return predicate(*state); });
}

std::vector<std::string> LocationManager::GetLocationsWithPredicate(const LevelPredicate& predicate) {
    return GetLocationsWithLocationPredicate(
        [&](ILocation& city) { return HasLevelsByPredicate(city.Uid(), predicate); });
}

std::vector<std::string> LocationManager::GetLocationsWithLocationPredicate(
    const std::function<bool(ILocation&)>& predicate) {
    // Filters a copy of the list as it stands, without looking for new unlocks first.
    std::vector<std::string> uids = _listOfUnlockedLocations;
    std::erase_if(uids, [&](const std::string& uid) { return !predicate(City(uid)); });
    return uids;
}

LevelStatePtr LocationManager::GetLevelState(std::string_view levelUid) {
    const auto city = GetLocationByUid(_levelConfigs.Find(levelUid).LocationUid());
    return city ? city->GetLevelState(levelUid) : nullptr;
}

int LocationManager::GetLevelStage(std::string_view levelUid) {
    const FBConfig::LevelConfig level = _levelConfigs.Find(levelUid);
    // Levels on a side map report stage 0 whatever was played there, so a lock that waits for such
    // a level through GetLevelStage stays closed.
    if (!level || IsSideMapLocation(level.LocationUid())) return 0;
    if (const auto city = GetLocationByUid(level.LocationUid())) return city->GetLevelStage(levelUid);
    BDebug::LogError(LogCat::City, "Trying to access {} on a location that doesn't exists", levelUid);
    return 0;
}

int LocationManager::GetTotalLevelsAtMinStage(std::string_view cityUid, int stage) {
    const auto city = GetLocationByUid(cityUid);
    return city ? city->GetTotalLevelsAtMinStage(stage) : 0;
}

std::string LocationManager::GetHighestPassedLevelUid(std::string_view cityUid) {
    return LevelSelectionHelper::GetHighestPassedLevelUid(City(cityUid));
}

std::string LocationManager::GetTradingCardWithReward(std::string_view cityUid, std::string_view reward) {
    const ILocation& city = City(cityUid);
    std::string found;
    for (const LevelStatePtr& level : city.GetAllLevelsPlayed()) {
        const std::string cardUid(_levelConfigs.Find(level->SourceUid).RelatedTradingCardUid());
        // Compares the raw status, without the shift by one that GetCardState applies.
        const bool isPayable = city.GetCardStatus(cardUid) == ToUnderlying(TradingCardStateType::AvailableToPay);
        // A later match replaces an earlier one, so the card of the last fitting level in the
        // played list is returned.
        if (isPayable && Pays(_tradingCardConfig.Find(cardUid), reward)) found = cardUid;
    }
    return found;
}

// Filters the decorations once per city and remembers even an empty result. Entries of a std::map
// do not move, so the reference outlives the loading of other cities, but not another Init.
const std::vector<std::shared_ptr<const MiscObjectDecoration>>& LocationManager::GetOrLoadMiscObjectDecorations(
    const std::string& cityUid) {
    const auto [entry, isNew] = _miscObjectsByLocation.try_emplace(cityUid);
    if (isNew) {
        entry->second = _config->Get<MiscObjectDecoration>().Values();
        std::erase_if(entry->second, [&](const auto& decoration) { return decoration->LocationUid != cityUid; });
    }
    return entry->second;
}

bool LocationManager::IsMoveToLevelInProgress() const {
    // Without a city map set, the answer is false.
    return _currentLocationController && _currentLocationController->IsMoveToLevelInProgress();
}

bool LocationManager::IsCoinsFlightActive() const {
    return _currentLocationController && _currentLocationController->IsCoinsFlightActive();
}

}  // namespace QFN
