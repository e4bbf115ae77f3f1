#pragma once

#include "account/level/FurryPal.h"
#include "account/level/ILocation.h"
#include "config/IConfig.h"
#include "core/context/IContext.h"
#include "hud/IPalsArrivals.h"
#include "liveops/reminders/IReminderPlans.h"

namespace QFN {

class NotifierAggregator;

class IAccountManager;
class IModalsBuilder;
class IPlayerManager;
class ITimeController;
class LocationManager;

/// The daily pals. Once the start level is won, one arrives on each calendar day; the newest waits on the next animal
/// level, and the others stand on the rest. Made by the app object at login, and resolved from the app context.
class FurryPalsManager : public ContextService, public IPalReminders, public IPalsArrivals {
public:
    using NotificationPlan = PalReminderPlan;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Once a session: backdates the schedule of a player who is past the start level without one.
    void Preprocess();
    /// On each arrival at the map: brings in the pals that are due.
    void ProcessFurryPals();
    void ShowFurryPals();
    void HandleAnalyticsFor(const FurryPal& pal) const;

    /// By index.
    [[nodiscard]] const std::vector<FurryPalPtr>& Pals() const { return _furryPalsList; }
    /// Null unless it is an animal level.
    [[nodiscard]] FurryPalPtr GetCurrentAnimalForLevel(std::string_view levelUid) const;
    /// The first animal level after the highest one passed, or an empty text.
    [[nodiscard]] std::string GetNextAnimalLevelUid() const;
    [[nodiscard]] bool ReadyForManualCheck() const override;
    [[nodiscard]] std::vector<NotificationPlan> GetNotificationPlans() const override;

    [[nodiscard]] bool TimerNotStarted() const { return Saved().AnimalDeliveryStartTimeUtc < 0; }
    /// Local midnights, as calendar dates.
    [[nodiscard]] DateTime TodayDayTime() const;
    [[nodiscard]] DateTime StartDayTime() const;
    [[nodiscard]] int TodaysDayNumber() const;

private:
    void SetupFurryPalsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void SetupAnimalLevels();
    void OnLevelPassed(const LevelStatePtr& levelState, bool nextStagePassed, bool isStartedLevelPlay);
    void TryHandleOldUserState();
    void UpdateLevelToPalMapping();
    void MapAroundWaitingPal(const std::string& nextLevelUid, std::vector<int> arrived);

    [[nodiscard]] PBGame::PBFurryPalsPersistentData& Saved() const;
    [[nodiscard]] int Now() const;
    /// 0 for an unknown level.
    [[nodiscard]] float SortOrderOf(std::string_view levelUid) const;
    [[nodiscard]] float RankOf(std::string_view levelUid) const;
    [[nodiscard]] std::vector<FurryPalPtr> DirtyPals() const;

    std::vector<FurryPalPtr> _furryPalsList;
    PBConfig::FurryPalsMetaConfig _furryPalsMetaConfig;
    /// Each animal level, in the order of levels, with a position in the list of pals.
    OrderedMap<std::string, int> _levelToPalMapping;

    Service<ITimeController> _timeController;
    Service<IAccountManager> _accountManager;
    Service<IConfig> _config;
    Service<LocationManager> _locationManager;
    Service<IPlayerManager> _playerManager;
    Service<ILocalizationManager> _localizationManager;
    Service<NotifierAggregator> _notifiers;
    Service<IModalsBuilder> _modalsBuilder;
};

}  // namespace QFN
