// The passport: the player's record of completed live events, with stars earned by their counts, and of the cities
// explored, whose pages open by themselves once their reward can be claimed.
#pragma once

#include <functional>
#include <set>

#include "base/Enum.h"
#include "config/IConfig.h"
#include "config_records/TravelRecords.h"
#include "core/events/Events.h"
#include "core/screens/ScreenType.h"
#include "economy/store/IPassportPage.h"
#include "hud/HudMenu.h"
#include "hud/Notifiers.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

class GameEventBase;
class IEventDispatcher;
class IGameEventManager;
class IModalsBuilder;
class IModalsManager;
class IPlayerManager;
class IScreensManager;
class ILocation;
class LocationManager;
class ILocalizationManager;
class NotifierAggregator;
class PassportModalController;
class Quest;
class QuestManager;
class TimeManager;

QFN_ENUM(PassportStarIndex, int, None = 0, Star1 = 1, Star2 = 2, Star3 = 3);
QFN_ENUM(PassportTab, int, Info = 0, Events = 1, City = 2);
/// A just-unlocked level has been earned and not yet shown by the events page; a level of both bits has been shown.
QFN_FLAGS(PassportEventMasteryState, std::uint8_t, Locked = 1, Level1JustUnlocked = 2, Level1Visited = 4,
          Level2JustUnlocked = 8, Level2Visited = 16, Level3JustUnlocked = 32, Level3Visited = 64, Level1 = 6,
          Level2 = 24, Level3 = 96, JustUnlockedAny = 42);

/// Some event has earned a new star.
struct PassportGameEventStateUpdatedEvent : EventSingleton<PassportGameEventStateUpdatedEvent> {};

/// The passport's service in the app context, resolved by its class.
class PassportManager : public ContextService, public IPassportPage {
public:
    static constexpr std::string_view RanksQuestUid = "travel_badge";
    static constexpr std::string_view PassportTag = "Passport";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// An empty one for an event without settings.
    [[nodiscard]] PBConfig::PassportGameEventConfig GetGameEventSettings(std::string_view gameEventUid) const;
    /// The completions that earn the star; 0 for None.
    [[nodiscard]] int GoalToAchieve(std::string_view gameEventUid, PassportStarIndex star) const;
    [[nodiscard]] PassportStarIndex CompletedCountToStarIndex(int count, std::string_view gameEventUid) const;
    [[nodiscard]] PassportEventMasteryState CompletedCountToMasteryLevel(int count, int maxVisitedIndex,
                                                                         std::string_view gameEventUid) const;
    /// Records one completion now.
    void IncrementGameEvent(const std::string& gameEventUid);
    [[nodiscard]] int GetGameEventLastSeenCompletedCount(std::string_view gameEventUid) const;
    void MarkGameEventCurrentCompletedCountSeen(std::string_view gameEventUid);
    [[nodiscard]] bool IsFullProgressRewardCollected(std::string_view gameEventUid) const;
    [[nodiscard]] const PBConfig::PassportConfig& Config() const { return *_passportConfig; }

    /// The travel rank's bar: filled to (current - start) / (max - start), and reading "current/max".
    void GetRankQuestProgress(int& startProgress, int& currentProgress, int& maxProgress) const;
    /// Null while the player has no such quest.
    [[nodiscard]] Quest* RanksQuest() const;

    /// Whether the city's page should open by itself so that its reward is claimed.
    [[nodiscard]] bool ShouldAutoOpenLocationToClaim(const ILocation& location) const;
    /// Cities whose completed page has been shown, or whose reward is claimed, in this session.
    std::set<std::string> LocationsAlreadyShown;

    /// Whether a city's page waits to open again after a point of interest.
    [[nodiscard]] bool ShouldShowBackAfterPOI(ScreenType currentScreen) const;
    void ShowBackAfterPOI();
    void SetCityToReopen(std::string locationUid) { _cityToReopen = std::move(locationUid); }

    void ShowCityTab(const std::string& locationUid);
    void ShowPassportModal(PassportTab tab, std::function<void()> hideCallback, std::string tag, ShowMode showMode);
    /// On the map, the city's page; elsewhere the info page.
    void ShowPassportModal();
    void ShowAnnouncement();
    /// As the store opens it: at the cities' tab, and not put ahead of the queue.
    void QueueCityPage(std::string tag, std::function<void()> onHidden) override;

    /// The time stamp of a completion: the server's time, unless the device's date is a day apart from it.
    [[nodiscard]] static int CompletionTimeStamp(double serverTime, std::time_t deviceTime);

private:
    void SetupPassportConfig(IConfig& config, const UpdatedConfigs& updated);
    void OnGameEventClaimedAfterAccomplish(GameEventBase& gameEvent);
    [[nodiscard]] Ref<PassportModalController> ModalController();
    [[nodiscard]] int Milestone(std::string_view gameEventUid, std::string_view key) const;

    Service<IScreensManager> _screensManager;
    Service<IPlayerManager> _playerManager;
    Service<IGameEventManager> _gameEventManager;
    Service<TimeManager> _timeManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<LocationManager> _locationManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IModalsManager> _modalsManager;
    Service<QuestManager> _questManager;
    Service<IConfig> _config;
    Ref<PassportModalController> _modalController;
    std::shared_ptr<const PBConfig::PassportConfig> _passportConfig = std::make_shared<PBConfig::PassportConfig>();
    std::string _cityToReopen;
};

/// The badge of stars earned that the events page has not shown yet.
class PassportEventNotifier : public BaseNotifier {
public:
    void Init(IContext& context) override;
    void DeInit() override;

private:
    void OnStateUpdated() { IncrementNotifier(); }

    Service<IEventDispatcher> _eventDispatcher;
};

/// The passport's entry of the HUD menu, which opens the page that its badges point at.
class PassportMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<PassportMenuItem>& type);

    void Init(IContext& context) override;
    [[nodiscard]] bool IsLocked() override { return false; }
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;

private:
    Service<ILocalizationManager> _localizationManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<NotifierAggregator> _notifiers;
    Service<LocationManager> _locationManager;
};

}  // namespace QFN
