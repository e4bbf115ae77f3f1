#pragma once

#include "config_tables/CityTables.h"
#include "core/events/CoreEvents.h"
#include "currency/Balance.h"
#include "engine/runtime/Signal.h"
#include "saved_game/WorldRecords.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Player;

QFN_ENUM(MapPlaceableState, int, LockedByLevel, WaitingForPreviousPlaceable, ReadyForConstruction, UnderConstruction,
         WaitingForInauguration, Inaugurated);

/// One wonder of a city: its config joined with its saved record, which it has once its construction has begun. Made,
/// shared and moved from state to state by the wonder registry.
class MapPlaceable : public Object {
public:
    struct BalanceProgress {
        int price = 0, current = 0;
    };

    MapPlaceable(std::shared_ptr<const FBConfig::MapPlaceableConfigT> config, int vipCoinsPerWonder);

    [[nodiscard]] const FBConfig::MapPlaceableConfigT& Config() const { return *_config; }
    [[nodiscard]] const std::string& Uid() const { return _config->Uid; }
    [[nodiscard]] const std::string& Location() const { return _config->LocationUid; }
    [[nodiscard]] const std::string& FocusLevelUid() const { return _config->LevelUid; }
    [[nodiscard]] const std::string& POIEntityUid() const { return _config->BlueprintUid; }
    [[nodiscard]] float ConstructionTime() const { return _config->ConstructionTime; }
    [[nodiscard]] float ProgressBarOffset() const { return _config->ProgressBarOffset; }
    [[nodiscard]] bool IsFake() const { return _config->Fake; }

    void SetupPB(std::shared_ptr<PBGame::PBMapPlaceable> pb) { _pb = std::move(pb); }
    [[nodiscard]] bool HasConstructionConfig() const { return _pb != nullptr; }
    [[nodiscard]] bool IsInaugurated() const { return _pb && _pb->Inaugurated; }
    void Inaugurate();

    /// Without a record the end time is 0 and cannot be set, and the remaining time is -1.
    [[nodiscard]] int ConstructionEndTime() const { return _pb ? _pb->ConstructionEndTime : 0; }
    void SetConstructionEndTime(int time);
    [[nodiscard]] int GetRemainingTime(int time) const;
    /// The config's price, scaled by the time that is left, and at least 1 of each currency.
    [[nodiscard]] CurrencyDictionary GetRemainingInstantPrice(int currentTime) const;

    /// Always, once the construction has begun.
    [[nodiscard]] bool IsEnoughToStartConstruction(const Player& player) const;
    /// Stars beyond the price of their tier do not count.
    [[nodiscard]] BalanceProgress GetBalanceProgress(const PBGame::PBTiersProgression& tiersProgression) const;

    /// With the end time as it was before.
    Signal<MapPlaceable&, int> ConstructionEndTimeChanged;

    PBGame::PBTiersProgression TiersCurrenciesPrice{10, 10, 10};
    MapPlaceableState State = MapPlaceableState::LockedByLevel;
    /// The level whose first win unlocks it, ten before its own; empty for one among the first ten.
    std::string UnlockLevelUid;
    int CustomSortOrder = 0;
    /// From 1, in the city's series.
    int WonderNumber = 0;
    Ref<MapPlaceable> PreviousPlaceable;
    /// With the VIP coins, which `RewardsOrder` leaves out.
    RewardMap Reward;
    std::vector<std::string> RewardsOrder;
    /// The text id of the name, and the icon, of a wonder that has no point of interest.
    std::string FallbackName, FallbackIcon;
    /// The map sets it, so that the show runs once.
    bool InaugurationStarted = false;

private:
    std::shared_ptr<const FBConfig::MapPlaceableConfigT> _config;
    std::shared_ptr<PBGame::PBMapPlaceable> _pb;
};

using MapPlaceablePtr = std::shared_ptr<MapPlaceable>;

// The registry raises the placeable events of core/events/CoreEvents.h, with the wonder's uid.

/// The map's views raise these two.
QFN_EVENT(PlaceableInaugurationStarted, MapPlaceablePtr);
QFN_EVENT(PlaceableInaugurationEnded, MapPlaceablePtr);

}  // namespace QFN
