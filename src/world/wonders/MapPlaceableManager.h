#pragma once

#include "config/IConfig.h"
#include "config_tables/StoreTables.h"
#include "core/context/IContext.h"
#include "economy/ads/IWonderConstructions.h"
#include "expr/IBuilder.h"
#include "liveops/quests/IQuestWonders.h"
#include "liveops/reminders/IReminderPlans.h"
#include "saved_game/EconomyRecords.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {

class AdInvocationManager;
class IUIWalletManager;

class IEventDispatcher;
class IGenericModalsBlocker;
class IPlayerManager;
class LocationManager;
class TimeManager;
class WalletManager;
struct Transaction;

/// Whatever the player can tap wonders on.
class IPlaceableActionInvoker {
public:
    virtual ~IPlaceableActionInvoker() = default;

    /// With the wonder's uid.
    Signal<std::string_view> PlaceableAction;
};

/// The registry of wonders, and what the player can do with them. A city's wonders become ready one after another, and
/// a construction ends the moment it starts. Made by the app object at login, and resolved from the app context.
class MapPlaceableManager : public ContextService,
                            public IWonderConstructions,
                            public IQuestWonders,
                            public IConstructionReminders {
public:
    /// Builds every wonder afresh, as an update of their config does too.
    void Init(IConfig& config, IPlayerManager& playerManager);
    void InitializeByContext(IContext& context) override;

    /// These three log what they cannot find, and answer null or an empty list.
    [[nodiscard]] MapPlaceablePtr GetPlaceable(std::string_view placeableUid) const;
    [[nodiscard]] std::vector<MapPlaceablePtr> GetPlaceablesByLocation(std::string_view locationUid) const;
    /// The first that is not inaugurated.
    [[nodiscard]] MapPlaceablePtr GetCurrentPlaceableOnLocation(std::string_view locationUid) const;

    [[nodiscard]] bool IsAnyIncompletedPlaceablesOnLocation(std::string_view locationUid) const;
    [[nodiscard]] bool IsAnyReadyForConstructionPlaceableOnLocation(std::string_view locationUid) const;
    [[nodiscard]] bool ShouldShowMask(std::string_view placeableUid) const;
    /// Also true of an unknown one.
    [[nodiscard]] bool IsPlaceableBuilt(std::string_view placeableUid) const;
    /// 0 for an unknown one, and -1 before the construction.
    [[nodiscard]] int GetPlaceableRemainingConstructionTime(std::string_view placeableUid) const;
    [[nodiscard]] std::vector<std::string> GetPlaceablesInState(MapPlaceableState state) const;
    [[nodiscard]] std::vector<std::string> BoostableConstructions() const override;
    [[nodiscard]] std::optional<int> ConstructionTimeLeft(std::string_view placeableUid) const override;
    [[nodiscard]] std::optional<int> SecondsToFirstConstructionEnd() const override;
    [[nodiscard]] bool IsWonderInaugurated(std::string_view placeableUid) const override;
    void InaugurateAtOnce(std::string_view placeableUid) override;

    /// States are not saved; these work them out from the progress.
    void UpdateAllPlaceables();
    void UpdateAllPlaceablesOnCurrentLocations();
    void UpdatePlaceableState(MapPlaceable& placeable);
    void UpdatePlaceableState(std::string_view placeableUid);
    void UpdateSpentCurrencies();
    /// Records a construction that has just ended; update the states afterwards.
    void GenerateInstantFinishedPlaceablePB(std::string_view placeableUid);

    void ProvideMapPlaceableActionInvoker(IPlaceableActionInvoker& invoker);
    /// What a tap on the wonder does in its state.
    void ApplyActionForPlaceable(std::string_view placeableUid);
    /// Spends the stars, and goes straight on to the inauguration.
    void StartConstruction(std::string_view placeableUid, bool shouldFocus);
    /// Pays the reward at once, whether or not the server confirms the VIP coins.
    void Inaugurate(std::string_view placeableUid);
    void ValidateFailedWonders() override;

    void InstantFinish(std::string_view placeableUid);
    void OnInstantFinishClickOnMap(std::string_view placeableUid) { InstantFinish(placeableUid); }
    /// For a wonder under construction: offers the construction-boost video, and focuses on the wonder after it.
    /// False for any other wonder.
    bool TryToFinishWithAd(std::string_view placeableUid);
    void ApplyMapPlaceableBoostFromRewardedAds(std::string_view placeableUid) override;

    /// With the level that the map should move to.
    Signal<const std::string&> FocusingRequired;
    Signal<> WaitingForPreviousPlaceableAction;
    Signal<> NotEnoughToStartConstructionAction;
    Signal<const Transaction&> NotEnoughToInstantFinish;
    Signal<const std::string&> PlaceableInauguratedActionWithPOIUid;
    Signal<> PlaceableInaugurationStarted;
    Signal<const MapPlaceablePtr&> PlaceableInaugurationEnded;

private:
    void SetupConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    [[nodiscard]] Player& CurrentPlayer() const;
    [[nodiscard]] int Now() const;
    /// Makes and attaches the saved record, if there is none yet.
    PBGame::PBMapPlaceable& RecordOf(MapPlaceable& placeable);
    void PlayFakeInauguration(const MapPlaceablePtr& placeable);
    /// Credits the coins of each wonder of `uids` still waiting for them, unless the wallet's count holds its entry,
    /// under `tag`.
    void CreditConfirmedClaims(const std::vector<std::string>& uids, const std::vector<std::int64_t>& entries,
                               const std::vector<PBGame::PBGrant>& records, const char* tag);

    OrderedMap<std::string, MapPlaceablePtr> _placeablesDictionary;
    OrderedMap<std::string, std::vector<MapPlaceablePtr>> _placeablesByLocation;
    FBConfig::AdsConfig _adsConfig;
    int _vipCoinsPerWonder = 0;
    bool _validationRpcInProcess = false;

    Service<IPlayerManager> _playerManager;
    Service<TimeManager> _timeManager;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IGenericModalsBlocker> _genericModalsBlocker;
    Service<LocationManager> _locationManager;
    AdInvocationManager* _adInvocationManager = nullptr;
};

/// The wonders, as conditions ask about them.
class BuilderAdapter : public IBuilder {
public:
    explicit BuilderAdapter(MapPlaceableManager& mapPlaceableManager) : _mapPlaceableManager(&mapPlaceableManager) {}

    [[nodiscard]] bool HasBuilding(const std::string& buildingUid) const override {
        return _mapPlaceableManager->IsPlaceableBuilt(buildingUid);
    }

private:
    Ref<MapPlaceableManager> _mapPlaceableManager;
};

}  // namespace QFN
