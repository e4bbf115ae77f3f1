/*
 * Keeps the registry of wonders, by uid and as an ordered series for each city, and works out the
 * state of each from the player's records, the levels won and the wonder before it. A config
 * update rebuilds the registry, and `UpdateAllPlaceables` then brings the states up to date.
 * `Init` has to come before `InitializeByContext`, since the updates need both the player and the
 * services injected there. The placeholder wonder is in neither collection: only lookups through
 * `GetPlaceable` find it.
 */
#include "world/wonders/MapPlaceableManager.h"

#include "economy/store/offers/AdInvocationManager.h"
#include "world/wonders/FakeWonder.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

constexpr int DefaultVipCoinsPerWonder = 10;

bool IsIncomplete(const MapPlaceablePtr& placeable) { return placeable->State != MapPlaceableState::Inaugurated; }

}  // namespace

void MapPlaceableManager::Init(IConfig& config, IPlayerManager& playerManager) {
    // Set before the config is followed, because `SetupConfigs` reads the current player.
    _playerManager = &playerManager;
    FollowConfig(config, this, &MapPlaceableManager::SetupConfigs);
}

void MapPlaceableManager::InitializeByContext(IContext& context) {
    context.Inject(_genericModalsBlocker, _eventDispatcher, _locationManager, _walletManager, _timeManager);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _adInvocationManager = context.Link<AdInvocationManager>();
    // Drops the listeners of an earlier call, so that a second context does not make each event
    // arrive twice.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener<QFN::PlaceableInaugurationStarted>(this, [this] { PlaceableInaugurationStarted(); });
    _eventDispatcher->AddListener<QFN::PlaceableInaugurationEnded>(
        this, [this](const auto& event) { PlaceableInaugurationEnded(event.Data); });
    // Last, since the update asks the location manager and raises events through the dispatcher.
    // The wallet UI and the ad manager may be missing, and the actions test for them.
    UpdateAllPlaceables();
}

void MapPlaceableManager::SetupConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // A change of the VIP config alone does not get past this line; its coins are read again with
    // the next change of one of these two.
    if (!updatedConfigs.Overlaps<FBConfig::MapPlaceableConfigT, FBConfig::AdsConfig>()) return;
    _adsConfig = config.TryGetDefaultFromDictionary<FBConfig::AdsConfig>();
    const auto vip = config.TryGetDefaultFromDictionary<FBConfig::VIPProductsMetaConfg>();
    _vipCoinsPerWonder = vip ? vip.VipCoinsPerWonder() : DefaultVipCoinsPerWonder;

    _placeablesDictionary.clear();
    _placeablesByLocation.clear();
    for (const auto& [uid, record] : config.Get<FBConfig::MapPlaceableConfigT>()) {
        const auto placeable = _placeablesDictionary[uid] = std::make_shared<MapPlaceable>(record, _vipCoinsPerWonder);
        placeable->SetupPB(CurrentPlayer().Placeables().GetOr(uid));
        // States are not carried over from the old objects. A record shows that the construction
        // was paid for, so the wonder starts from here, and `UpdatePlaceableState` moves it to
        // `Inaugurated` if the record says so.
        if (placeable->HasConstructionConfig()) placeable->State = MapPlaceableState::WaitingForInauguration;
        _placeablesByLocation[placeable->Location()].push_back(placeable);
    }
    for (auto& [city, series] : _placeablesByLocation) {
        // Wonders with equal sort orders keep the order in which the config listed them.
        std::ranges::stable_sort(series, {}, &MapPlaceable::CustomSortOrder);
        for (size_t i = 0; i < series.size(); ++i) {
            series[i]->WonderNumber = static_cast<int>(i) + 1;
            // The first of a series gets no predecessor, and so never waits for one.
            if (i > 0) series[i]->PreviousPlaceable = series[i - 1].get();
        }
    }
    UpdateSpentCurrencies();
    // Before `InitializeByContext` there is no location manager to ask, and that method runs the
    // update itself. After an update of all configs the states also wait for a later call.
    if (_locationManager && !updatedConfigs.IsAll()) UpdateAllPlaceables();
}

Player& MapPlaceableManager::CurrentPlayer() const { return _playerManager->Player(); }
int MapPlaceableManager::Now() const { return static_cast<int>(_timeManager->CurrentTimeStamp()); }

void MapPlaceableManager::UpdateSpentCurrencies() {
    // The assignment yields the player's own field, now zero, so the sums below go straight into
    // the player's data. Starting from zero lets this run any number of times: with two wonders
    // begun at 10 stars a tier, each tier comes to 20 every time.
    PBGame::PBTiersProgression& spent = CurrentPlayer().SpentTiersCurrencies = {};
    for (const auto& [uid, placeable] : _placeablesDictionary) {
        if (!placeable->HasConstructionConfig()) continue;
        spent.Classic += placeable->TiersCurrenciesPrice.Classic;
        spent.Medium += placeable->TiersCurrenciesPrice.Medium;
        spent.Difficult += placeable->TiersCurrenciesPrice.Difficult;
    }
    // Only after the sums are complete, as the player's balance is checked against them.
    CurrentPlayer().ValidateStarsBalance();
}

MapPlaceablePtr MapPlaceableManager::GetPlaceable(std::string_view placeableUid) const {
    if (const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid)) return placeable;
    // The placeholder is tried before the error is logged. Methods that must leave it out read
    // `_placeablesDictionary` themselves.
    if (const auto& fake = FakeWonder::FakePlaceable(); fake->Uid() == placeableUid) return fake;
    BDebug::LogError(LogCat::City, "Missing data for placeable: {}", placeableUid);
    return nullptr;
}

std::vector<MapPlaceablePtr> MapPlaceableManager::GetPlaceablesByLocation(std::string_view locationUid) const {
    if (!_placeablesByLocation.contains(locationUid))
        BDebug::LogError(LogCat::City, "Couldn't find wonders with location {}", locationUid);
    return _placeablesByLocation.GetOr(locationUid);
}

MapPlaceablePtr MapPlaceableManager::GetCurrentPlaceableOnLocation(std::string_view locationUid) const {
    const std::vector<MapPlaceablePtr> series = GetPlaceablesByLocation(locationUid);
    // The series is sorted, so the first wonder not yet inaugurated is the current one.
    if (const auto current = std::ranges::find_if(series, IsIncomplete); current != series.end()) return *current;
    BDebug::LogWarning(LogCat::City, "Couldn't find any non completed wonders on location {}", locationUid);
    return nullptr;
}

bool MapPlaceableManager::IsAnyIncompletedPlaceablesOnLocation(std::string_view locationUid) const {
    return std::ranges::any_of(_placeablesByLocation.GetOr(locationUid), IsIncomplete);
}

bool MapPlaceableManager::IsAnyReadyForConstructionPlaceableOnLocation(std::string_view locationUid) const {
    return std::ranges::count(_placeablesByLocation.GetOr(locationUid), MapPlaceableState::ReadyForConstruction,
                              &MapPlaceable::State) > 0;
}

bool MapPlaceableManager::ShouldShowMask(std::string_view placeableUid) const {
    const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid);
    // An unknown uid, and the placeholder's too, gives false.
    return placeable && IsIncomplete(placeable);
}

bool MapPlaceableManager::IsPlaceableBuilt(std::string_view placeableUid) const {
    const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid);
    // An unknown wonder counts as built. The comparison relies on the order of the enum, where the
    // states after `UnderConstruction` are those of a finished building.
    return !placeable || placeable->State > MapPlaceableState::UnderConstruction ||
           (placeable->State == MapPlaceableState::UnderConstruction && placeable->GetRemainingTime(Now()) <= 0);
}

int MapPlaceableManager::GetPlaceableRemainingConstructionTime(std::string_view placeableUid) const {
    const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid);
    // 0 for an unknown uid but -1 for a wonder without a record, whereas `ConstructionTimeLeft`
    // answers an unknown uid with no value.
    return placeable ? placeable->GetRemainingTime(Now()) : 0;
}

std::vector<std::string> MapPlaceableManager::GetPlaceablesInState(MapPlaceableState state) const {
    std::vector<std::string> uids;
    for (const auto& [uid, placeable] : _placeablesDictionary) {
        if (placeable->State == state) uids.push_back(uid);
    }
    return uids;
}

std::vector<std::string> MapPlaceableManager::BoostableConstructions() const {
    // Wonders ready to be built come before those under construction.
    std::vector<std::string> uids = GetPlaceablesInState(MapPlaceableState::ReadyForConstruction);
    std::ranges::move(GetPlaceablesInState(MapPlaceableState::UnderConstruction), std::back_inserter(uids));
    return uids;
}

std::optional<int> MapPlaceableManager::ConstructionTimeLeft(std::string_view placeableUid) const {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    if (!placeable) return std::nullopt;
    return placeable->GetRemainingTime(Now());
}

std::optional<int> MapPlaceableManager::SecondsToFirstConstructionEnd() const {
    const auto building = GetPlaceablesInState(MapPlaceableState::UnderConstruction);
    // Leaves early so that the `INT_MAX` below is never returned. With 120 and 45 seconds left the
    // answer is 45.
    if (building.empty()) return std::nullopt;
    int remaining = INT_MAX;
    for (const std::string& uid : building) remaining = std::min(remaining, GetPlaceableRemainingConstructionTime(uid));
    return remaining;
}

bool MapPlaceableManager::IsWonderInaugurated(std::string_view placeableUid) const {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    // Reads the saved record's flag, not `State`.
    return placeable && placeable->IsInaugurated();
}

void MapPlaceableManager::InaugurateAtOnce(std::string_view placeableUid) {
    const MapPlaceablePtr placeable = GetPlaceable(placeableUid);
    if (!placeable) return;
    GenerateInstantFinishedPlaceablePB(placeable->Uid());
    // Set before the update, so that the next wonder of the series finds its predecessor
    // inaugurated and can become ready in the same pass.
    placeable->State = MapPlaceableState::Inaugurated;
    UpdateAllPlaceables();
}

void MapPlaceableManager::UpdateAllPlaceables() {
    // In the order of each series, since a wonder waits for the state of the one before it.
    for (const auto& [city, series] : _placeablesByLocation) {
        for (const MapPlaceablePtr& placeable : series) UpdatePlaceableState(*placeable);
    }
}

void MapPlaceableManager::UpdateAllPlaceablesOnCurrentLocations() {
    const std::string city = _playerManager->CurrentLocationUid();
    if (city.empty()) {
        return BDebug::LogError(LogCat::City,
                                "Can't execute UpdateAllPlaceablesOnCurrentLocations, current location is null");
    }
    if (!_placeablesByLocation.contains(city))
        return BDebug::LogError(LogCat::City, "Couldn't find wonders on location {}", city);
    for (const MapPlaceablePtr& placeable : GetPlaceablesByLocation(city)) UpdatePlaceableState(*placeable);
}

void MapPlaceableManager::UpdatePlaceableState(std::string_view placeableUid) {
    // An unknown uid is passed over without a log.
    if (const MapPlaceablePtr placeable = _placeablesDictionary.GetOr(placeableUid)) UpdatePlaceableState(*placeable);
}

// Moves the state as far as the facts allow in one call. Each step starts from the result of the
// one before, so their order matters: a wonder can go from locked to ready, or on to `Inaugurated`
// if its record says so.
void MapPlaceableManager::UpdatePlaceableState(MapPlaceable& placeable) {
    MapPlaceableState& state = placeable.State;
    if (!_locationManager->IsLocationUnlocked(placeable.Location())) {
        // A closed city locks its wonders whatever state they had reached.
        state = MapPlaceableState::LockedByLevel;
        return;
    }
    if (state == MapPlaceableState::LockedByLevel) {
        const LevelStatePtr unlockLevel = _locationManager->GetLevelState(placeable.UnlockLevelUid);
        // A named level without a state keeps the wonder locked; an empty uid means that there is
        // no level to wait for.
        if (!unlockLevel && !placeable.UnlockLevelUid.empty()) return;
        if (!unlockLevel || unlockLevel->Stage > 0) state = MapPlaceableState::WaitingForPreviousPlaceable;
    }
    if (state == MapPlaceableState::WaitingForPreviousPlaceable &&
        (!placeable.PreviousPlaceable || placeable.PreviousPlaceable->State == MapPlaceableState::Inaugurated)) {
        state = MapPlaceableState::ReadyForConstruction;
        // Raised on the step itself, so further updates of a ready wonder do not repeat it.
        _eventDispatcher->TriggerEvent(PlaceableReadyToConstructionEvent(placeable.Uid()));
    }
    if (state == MapPlaceableState::UnderConstruction ||
        (state == MapPlaceableState::ReadyForConstruction && placeable.HasConstructionConfig()))
        state = MapPlaceableState::WaitingForInauguration;
    if (placeable.IsInaugurated()) state = MapPlaceableState::Inaugurated;
}

// Finds or makes the record in the player's data and gives the wonder the same object, so a write
// through either is seen by both. Making one has a price: from then on `UpdateSpentCurrencies`
// counts the stars of a registered wonder as spent.
PBGame::PBMapPlaceable& MapPlaceableManager::RecordOf(MapPlaceable& placeable) {
    auto& record = CurrentPlayer().Placeables()[placeable.Uid()];
    // The lookup above adds an empty slot for a new uid, which is filled here.
    if (!record) record = std::make_shared<PBGame::PBMapPlaceable>(placeable.Config().Uid);
    placeable.SetupPB(record);
    return *record;
}

void MapPlaceableManager::GenerateInstantFinishedPlaceablePB(std::string_view placeableUid) {
    if (const MapPlaceablePtr placeable = GetPlaceable(placeableUid)) RecordOf(*placeable).ConstructionEndTime = Now();
}

}  // namespace QFN
