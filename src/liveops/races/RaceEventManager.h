// The owner of every race: it makes them from their configs, steps them, pays their prizes and keeps their clock.
#pragma once

#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "liveops/races/IRaceEventManager.h"

namespace QFN {

class IAccountManager;
class ICoroutineExecutor;
class IEventDispatcher;
class IGameEventResourceManager;
class IModalsBuilder;
class IModalsManager;
class INetworkStatusObserver;
class IPlayerManager;
class IScreensManager;
class IUIWalletManager;
class LockManager;
class Player;
class TimeManager;
class UpdatedConfigs;
class WalletManager;

/// Made by the app object once the configs are loaded and registered in the app context as IRaceEventManager; Setup
/// builds the races, and every profile update or change of the race configs builds them again. Races step only when
/// ProcessEventStates runs or a race is shown; the manager has no timer of its own.
class RaceEventManager : public ContextService, public ISchedulableDataProvider, public IRaceEventManager {
public:
    static constexpr std::string_view WeeklyStoriesLockKey = "weeklystories";
    static constexpr auto CollectJoinRewardTitle = "DISCORUSH_ENTERED_REWARD_INITIAL_GIVEN";
    static constexpr auto PrizeTitle = "ENDLESS_TREASURE_REWARD_SUBTITLE";

    RaceEventManager();
    ~RaceEventManager() override;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void Setup();

    /// Applies the joined races of a login answer to the manager that `current` gives, waiting a frame at a time
    /// until it gives one: the answer may come before the app context that holds the manager.
    static void UpdateRemoteRaceEventsDataStatic(ICoroutineExecutor& coroutineExecutor,
                                                 std::optional<std::vector<RPC::Social::RaceRemoteDataDto>> raceDtos,
                                                 std::function<RaceEventManager*()> current);
    void UpdateRemoteEventsData(const std::vector<RPC::Social::RaceRemoteDataDto>& raceDtos);

    // IRaceEventManager
    void ProcessEventStates() override;
    [[nodiscard]] RaceEvent* GetRaceEvent(const std::string& raceEventUid) const override;
    [[nodiscard]] RaceEvent* GetHighestPriorityEvent() const override;
    [[nodiscard]] const std::vector<RaceEventPtr>& GetAllEvents() const override { return _eventsList; }
    bool ShowRace(RaceEvent& raceEvent, ShowMode showMode, RaceInfoOpeningReason openingReason, bool showHelp) override;
    void ShowInfoModal(RaceInfoOpeningReason openingReason, RaceEvent& raceEvent, ShowMode showMode,
                       bool showHelp) override;
    void ClaimRewardFor(RaceEvent& raceEvent) override;
    void HandleLoss(RaceEvent& raceEvent) override { raceEvent.HandleLoss(); }
    void IncrementScores(const std::string& eventUid, int score) override;
    void DebugSetScore(const std::string& eventUid, int score) override;
    void DebugReleaseEvent(const std::string& eventUid) override;
    [[nodiscard]] std::vector<DeltaScore> GetLastDeltaScoreTuples() const override;
    void ClearLastDeltaScores() override;
    [[nodiscard]] std::vector<std::pair<RaceEvent*, DateTime>> GetFutureNotifiableEvents(
        const TimeSelector& timeSelector) const override;
    void FetchRemoteData() override;
    void EnterLevelFlow() override;
    void CollectEventInitialSetup(bool joined, RaceEvent& raceEvent, std::function<void()> close) override;

    [[nodiscard]] bool IsRaceEventActive(const std::string& raceEventUid) const;

    // ISchedulableDataProvider: the server's clock, moved by the debug offset of the events' meta config.
    [[nodiscard]] DateTime GetCurrentUtcDateTime() const override;
    [[nodiscard]] int TotalRelativeDuration() const override { return 0; }
    [[nodiscard]] int GetTotalPrecedingDuration(int) const override { return 0; }
    [[nodiscard]] DateTime GetRelativeTimelineStart() const override;
    [[nodiscard]] std::pair<int, int> GetUtcHourAndMinuteToStart() const override;

    /// The pop-ups and tag of a race: competition, info, tag.
    struct RaceModals {
        ModalsType competition;
        ModalsType info;
        const char* tag;
    };
    [[nodiscard]] static RaceModals GetRaceEventModal(std::string_view raceUid);

private:
    void SetupGameEventMetaConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void OnProfileUpdated(Player& player);
    void OnPlayerProfileUpdated(IConfig& config);
    [[nodiscard]] bool IsNetworkReachable() const;
    [[nodiscard]] bool IsNotReady() const { return _eventsList.empty() || !IsNetworkReachable(); }
    [[nodiscard]] bool EventLookupFilter(RaceEvent& raceEvent) const;
    [[nodiscard]] RaceEvent* FindByUid(const std::string& raceEventUid) const;
    [[nodiscard]] ScreenType CurrentScreen() const;
    /// Whether a pop-up opened.
    bool ShowRaceEventModal(ModalsType modalType, RaceEvent& raceEvent, ShowMode showMode, const char* modalTag);
    bool OpenInfoModal(RaceInfoOpeningReason openingReason, RaceEvent& raceEvent, ShowMode showMode, bool showHelp);
    void ProcessRace(RaceEvent& raceEvent);
    /// Whether the race's window has passed under its open invitation, which then joins nothing.
    bool InvitationHasLapsed(RaceEvent& raceEvent);
    /// The start button of a world race's or food carnival's invitation.
    void JoinFromInvitation(RaceEvent& raceEvent, const RaceModals& modals);

    OrderedMap<std::string, RaceEventPtr> _eventsDict;
    std::vector<RaceEventPtr> _eventsList;
    std::shared_ptr<const PBConfig::GameEventMetaConfig> _metaConfig;
    Service<IConfig> _config;
    Service<IAccountManager> _accountManager;
    Service<IPlayerManager> _playerManager;
    Service<TimeManager> _timeManager;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<LockManager> _lockManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IModalsManager> _modalsManager;
    Service<IScreensManager> _screensManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    IContext* _context = nullptr;
};

}  // namespace QFN
