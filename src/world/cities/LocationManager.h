#pragma once

#include "account/level/ILocation.h"
#include "account/level/ILocationProgress.h"
#include "account/level/LevelLocationInfo.h"
#include "config/IConfig.h"
#include "config_tables/TradingCardTables.h"
#include "engine/runtime/TypeInfo.h"

namespace PBConfig {
struct MiscObjectDecorationConfig;
}

namespace QFN {

class IPlayerManager;
class LockManager;

using MiscObjectDecoration = PBConfig::MiscObjectDecorationConfig;

/// What the registry asks of the city map that is on screen, which is an Object.
class ILocationActivity {
public:
    virtual ~ILocationActivity() = default;
    [[nodiscard]] virtual bool IsMoveToLevelInProgress() const = 0;
    [[nodiscard]] virtual bool IsCoinsFlightActive() const = 0;
};

/// The placeholder that stands for the cities to come.
namespace DummyLocationGenerator {

[[nodiscard]] FBConfig::LocationConfig GenerateDummy();
[[nodiscard]] bool IsDummy(const FBConfig::LocationConfig& config);

}  // namespace DummyLocationGenerator

/// The registry of cities, over the saved game. Owned by the global context. A city is unlocked when the locks say so;
/// the registry notices whenever it is asked about the unlocked ones. Questions about a city without a record throw,
/// unless they say otherwise.
class LocationManager : public Object, public ILocationProgress {
public:
    using SavedLocations = OrderedMap<std::string, std::shared_ptr<PBGame::PBLocation>>;

    /// What conditions know as "locs".
    static void Describe(TypeBuilder<LocationManager>& type);

    void Init(ILocalizationManager& localizationManager, LockManager& lockManager, IConfig& config,
              LevelsOrderingManager& levelsOrderingManager, IPlayerManager& playerManager);
    /// Adds a record for each configured city that has none.
    void SetupLocations(SavedLocations& locations);
    void InitStateOfLocation(std::string_view cityUid) override;
    void SetLocationController(ILocationActivity* controller) { _currentLocationController = controller; }

    /// These three answer null, or an empty text, for what they do not know.
    [[nodiscard]] std::shared_ptr<ILocation> GetLocationByUid(std::string_view cityUid) override;
    [[nodiscard]] std::optional<std::string> GetLocalizedLocationName(std::string_view cityUid) override;
    [[nodiscard]] std::shared_ptr<ILocation> GetLocationByLevelUid(std::string_view levelUid);
    [[nodiscard]] std::string GetLocationUidByLevelUid(std::string_view levelUid) const override;
    /// 0 for an unknown city.
    [[nodiscard]] int GetLocationOrder(std::string_view cityUid) const override {
        return _locationConfig.Find(cityUid).CityOrder();
    }
    [[nodiscard]] std::string GetLocationUidByOrder(int order) const override;
    [[nodiscard]] LevelLocationInfo GetLevelLocationByHashCode(int hash) const override;
    [[nodiscard]] static bool IsSideMapLocation(std::string_view cityUid) {
        return cityUid == "mayor" || cityUid == "oceanleague";
    }

    [[nodiscard]] bool IsLocationUnlocked(std::string_view cityUid) const override;
    void CheckForUnlockedLocation();
    [[nodiscard]] const std::vector<std::string>& GetListOfUnlockedLocations() override;
    [[nodiscard]] int GetUnlockedLocationsCount() override {
        return static_cast<int>(GetListOfUnlockedLocations().size());
    }
    [[nodiscard]] std::string GetLastUnlockedLocation() override;
    [[nodiscard]] bool IsLocationAvailableForPreview(std::string_view cityUid) override;
    /// The first completed city whose reward is still to be claimed, or null.
    [[nodiscard]] std::shared_ptr<ILocation> GetFirstUnclaimedLocation();
    [[nodiscard]] std::string GetFirstUncompletedLocationUid() override;
    [[nodiscard]] bool AreAllLocationsPassed();

    using LevelPredicate = std::function<bool(const PBGame::LevelState&)>;
    [[nodiscard]] bool HasLevelsByPredicate(std::string_view cityUid, const LevelPredicate& predicate);
    /// These two choose among the cities that are known to be unlocked.
    [[nodiscard]] std::vector<std::string> GetLocationsWithPredicate(const LevelPredicate& predicate);
    [[nodiscard]] std::vector<std::string> GetLocationsWithLocationPredicate(
        const std::function<bool(ILocation&)>& predicate);

    [[nodiscard]] LevelStatePtr GetLevelState(std::string_view levelUid) override;
    /// 0 for a level of no city, and -1 for one without a state.
    [[nodiscard]] int GetLevelStage(std::string_view levelUid) override;
    [[nodiscard]] int GetTotalLevelsAtStage(std::string_view cityUid, int stage) {
        return City(cityUid).GetTotalLevelsAtStage(stage);
    }
    /// 0 for a city without a record.
    [[nodiscard]] int GetTotalLevelsAtMinStage(std::string_view cityUid, int stage);
    [[nodiscard]] std::string GetHighestPassedLevelUid(std::string_view cityUid) override;
    [[nodiscard]] std::string GetLastUnlockedLevel(std::string_view cityUid) {
        return City(cityUid).GetLastUnlockedLevel(1);
    }
    [[nodiscard]] int GetTotalWins(std::string_view cityUid) { return City(cityUid).GetTotalWins(); }
    [[nodiscard]] int GetTotalLoses(std::string_view cityUid) { return City(cityUid).GetTotalLoses(); }

    [[nodiscard]] int GetCardState(std::string_view cityUid, std::string_view cardUid) override {
        return City(cityUid).GetCardStatus(cardUid) - 1;
    }
    [[nodiscard]] bool HasTradeCard(std::string_view cityUid, std::string_view cardUid) {
        return City(cityUid).HasTradeCard(cardUid);
    }
    /// The last card that can be paid for and gives that reward, or an empty text.
    [[nodiscard]] std::string GetTradingCardWithReward(std::string_view cityUid, std::string_view reward);

    [[nodiscard]] const std::vector<std::shared_ptr<const MiscObjectDecoration>>& GetOrLoadMiscObjectDecorations(
        const std::string& cityUid);

    /// For level play, once a win is counted.
    void OnLevelPassed(std::string_view levelUid, bool nextStageReached, int grindReplaysNumber,
                       bool isStartedLevelPlay);
    /// A point for each stage won, and one for each level that was replayed.
    [[nodiscard]] int GetElderPoints() const { return _cachedElderPoints; }

    [[nodiscard]] bool IsMoveToLevelInProgress() const override;
    [[nodiscard]] bool IsCoinsFlightActive() const override;

    std::string LastStartedLevelUidThisSession;

private:
    void SetupConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void ReadConfigs();
    void PrecalculateElderPoints();
    [[nodiscard]] ILocation& City(std::string_view cityUid);
    [[nodiscard]] bool IsListedAsUnlocked(std::string_view cityUid) const;
    /// By order.
    [[nodiscard]] std::vector<std::string> UnlockedInOrder();
    [[nodiscard]] std::vector<std::string> RealCities() const;

    Service<ILocalizationManager> _localizationManager;
    Service<LockManager> _lockManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
    Service<IPlayerManager> _playerManager;
    IConfig* _config = nullptr;
    Ref<ILocationActivity> _currentLocationController;

    ConfigDictionary<FBConfig::LevelConfig> _levelConfigs;
    ConfigDictionary<FBConfig::TradingCardConfig> _tradingCardConfig;
    ConfigDictionary<FBConfig::LocationConfig> _locationConfig;
    OrderedMap<int, LevelLocationInfo> _locationByHashId;
    std::map<std::string, std::vector<std::shared_ptr<const MiscObjectDecoration>>> _miscObjectsByLocation;

    /// The saved game's own records.
    SavedLocations _locations;
    OrderedMap<std::string, std::shared_ptr<ILocation>> _locationsCache;
    std::vector<std::string> _listOfUnlockedLocations;
    int _cachedElderPoints = 0;
};

using ILocationManager = LocationManager;

}  // namespace QFN
