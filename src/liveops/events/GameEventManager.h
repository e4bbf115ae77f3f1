// The owner of every live-ops event: builds them from the configs, steps them and answers for them.
#pragma once

#include "config/IConfig.h"
#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "hud/ICurrentSideMapEvent.h"
#include "liveops/events/GameEventPopupTypes.h"
#include "liveops/events/IGameEventManager.h"
#include "ui/framework/screens/IEventTransitionProvider.h"

namespace QFN {

// Plain declarations are enough here because the header uses these types only through Service
// fields, pointers and references. Code that calls into one of them has to include its full
// header.
class IAccountManager;
class IEventDialogs;
class IEventDispatcher;
class GameEventResourceManager;
class IGameEventResourceManager;
class IModalsBuilder;
class IModalsManager;
class INetworkStatusObserver;
class IPlayerManager;
class IScreensManager;
class IUIWalletManager;
class ILocationProgress;
class LockManager;
class RewardsContactDataManager;
class Player;
class TimeManager;
class WalletManager;

/// A claim, with its pop-ups, has ended.
QFN_EVENT(OnClaimDone);
/// The passport's button plays its reveal for the event, then calls back.
struct GameEventPassportHudRevealAnimationTriggerEvent : IEvent {
    // Carried as a uid rather than a pointer, so a listener that handles the event later holds
    // nothing that could dangle.
    std::string GameEventUid;
    // A std::function may be empty, and calling an empty one throws std::bad_function_call, so
    // whoever raises this event should fill it in.
    std::function<void()> Callback;
};

/// Made by the app object once the configs are loaded, and registered in the app context. The app object calls
/// Setup once the app context is set up, and Tick every frame; the map screens call Process when they are made.
class GameEventManager : public ContextService,
                         public IGameEventManager,
                         public IGlobalGameEventDataProvider,
                         public IGlobalGameEventChangesNotifier,
                         public IEventTransitionProvider,
                         public ICurrentSideMapEvent {
public:
    static constexpr std::string_view WeeklyStoriesLockKey = "weeklystories";
    static constexpr float TickTimeInternal = 1.0f;
    static constexpr std::string_view OverrideSettingKey = "GameEventOverride";

    GameEventManager();
    ~GameEventManager() override;

    // Runs before Setup, so work that relies on the rest of the app context being ready belongs in
    // Setup and not here.
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void Setup();
    void Tick();

    // IGameEventManager
    [[nodiscard]] int TimeBeforeEventEndNotification() const override;
    // The match-3 managers ask this at each level set-up. On false they drop their active event
    // for that level, so nothing collected there reaches it.
    [[nodiscard]] bool CanLabelsBeGatheredAtLevel(const std::string& levelUid) override;
    // Takes a reference, so a caller that got its event from one of the pointer lookups must test
    // for null before passing it on.
    void ClaimRewardsFor(GameEventBase& gameEvent) override;
    // The pointers in the result are borrowed from this manager and must not be deleted or kept
    // beyond the life of the events.
    [[nodiscard]] std::vector<std::pair<GameEventBase*, DateTime>> GetFutureNotifiableEvents(
        const TimeSelector& timeSelector) const override;
    [[nodiscard]] GameEventBase* GetHighestPriorityEventByStatus(GameEventStatus status) const override;
    // Null means that no event satisfies the predicate. Callers rely on this: a match-3 manager
    // then keeps its uid as it was, and the factory falls back to the competition manager.
    [[nodiscard]] GameEventBase* GetHighestPriorityEvent(const Predicate& eventPredicate) const override;
    // May be null, and may lack an entry for a given event. The match-3 side reads both cases as
    // zero labels.
    [[nodiscard]] std::shared_ptr<GameEventMatch3LabelCounters> GetMatch3DataFor(const std::string& levelUid) override;
    [[nodiscard]] GameEventBase* GetCurrentSideMapEvent() const override;
    [[nodiscard]] const IPalette* CurrentSideMapEventPalette() const override;
    [[nodiscard]] Picture CurrentEventTransition() const override;
    // The score is an amount to add, with any multiplier already applied by the caller: 5 pieces
    // on a doubled streak arrive as 10. Competition events do not come this way on a win; their
    // match-3 manager calls AddScore on the event itself.
    void IncrementScores(const std::string& eventUid, int score) override;
    void ShowEvent(const std::string& eventUid, ShowMode showMode) override;
    void ShowLeaderboardModal(GameEventBase& gameEvent, ShowMode showMode) override;
    void Process() override;
    // Holders of an event should keep its uid and ask again here at each use, as the match-3
    // managers do, and treat null as having no event.
    [[nodiscard]] GameEventBase* FindGameEventByUid(const std::string& gameEventUid) const override;
    // Kept per event alone, unlike GetLastScoreSeenFor, which also needs a player's uid.
    [[nodiscard]] int GetLastScoreShown(const std::string& eventUid) const override;
    void SetLastScoreShown(const std::string& eventUid, int value) override;
    void SetLastRankShown(const std::string& eventUid, int value) override;
    void DebugSetScore(const std::string& eventUid, int score) override;
    void DebugReleaseEvent(const std::string& eventUid) override;
    void TryParticipateInLottery(const std::string& eventUid) override;
    // The callback is taken by value, so the caller's own copy need not outlive the call.
    void ShowInformationModal(GameEventBase& gameEvent, std::function<void(bool okay)> closeCallback) override;
    void GoToNextGameEventLevel() override;
    [[nodiscard]] std::string GetOverrideGameEvent() const override;
    void SetOverrideGameEvent(const std::string& value) override;
    [[nodiscard]] bool ShouldShowEndAnnouncement() const override;
    [[nodiscard]] bool ShouldShowCollectScreen() const override;
    // Not const, unlike the ShouldShow questions around it: this one acts, and its result tells
    // whether it did.
    bool TryAutoShowGameEvent() override;
    [[nodiscard]] bool ShouldShowStartAnnouncement() const override;
    [[nodiscard]] bool AnyFetchingData() const override;
    // Looked up by the pair of event and player, so the same player has a separate value in each
    // event, and each player a separate one within an event.
    [[nodiscard]] int GetLastScoreSeenFor(const std::string& eventUid, const std::string& playerUid) const override;
    void SetLastScoreSeenFor(const std::string& eventUid, const std::string& playerUid, int value) override;

    // IGlobalGameEventDataProvider
    [[nodiscard]] DateTime GetCurrentUtcDateTime() const override;
    // Returns the stored total without working it out again, so it reads 0 until the manager has
    // set it.
    [[nodiscard]] int TotalRelativeDuration() const override { return _totalRelativeDuration; }
    [[nodiscard]] int GetTotalPrecedingDuration(int relativeSortIndex) const override;
    [[nodiscard]] DateTime GetRelativeTimelineStart() const override;
    [[nodiscard]] std::pair<int, int> GetUtcHourAndMinuteToStart() const override;
    // False while no meta config is held, so it can be asked at any time, even before the configs
    // have been taken in.
    [[nodiscard]] bool IsInDebugMode() const override { return _metaConfig && _metaConfig->GameEventDebugMode; }
    [[nodiscard]] GameEventStateProxy* StateProxy() const override;
    [[nodiscard]] TamSprigProfile* OwnProfile() const override;
    [[nodiscard]] ISocialManager* SocialManager() const override;
    // Hands out shared ownership: a caller that keeps the result has a config that stays alive
    // even if the manager moves on to a newer one. It can be null, so test it first.
    [[nodiscard]] std::shared_ptr<const PBConfig::GameEventMetaConfig> GetMetaConfig() const override {
        return _metaConfig;
    }

    // IGlobalGameEventChangesNotifier
    void OnAccomplishClaim(GameEventBase& gameEvent) override;

    /// Every event, in the order of the configs.
    [[nodiscard]] const std::vector<GameEventPtr>& Events() const { return _eventsList; }

private:
    void SetupGameEventMetaConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void OnPlayerProfileUpdated(IConfig& config);
    void OnProfileUpdated(Player& player);
    [[nodiscard]] bool IsReady() const;
    [[nodiscard]] bool IsNetworkReachable() const;
    [[nodiscard]] ScreenType CurrentScreen() const;
    /// Skipped before the first level is passed, or while the weekly stories are locked. An event that comes to want
    /// its pictures here, as one that starts while the game stands on the map, has them loaded at once.
    void ProcessStates();
    [[nodiscard]] GameEventBase* PickHighestPriority(const Predicate& predicate) const;

    void TryFireExpirationEvent(GameEventBase& gameEvent);
    void ShowGameEventAfterReward(GameEventBase& gameEvent, bool afterClaim);
    void ClaimDone();
    void ResumeGameFlow();
    [[nodiscard]] GameEventBase* GetGameEventToAutoShow();
    void AutoShowGameEvent(GameEventBase& gameEvent);
    void AutoShowCompletionGameEventModal(GameEventBase& gameEvent);
    void ShowCompletionGameEvent(GameEventBase& gameEvent, ShowMode showMode);
    void AutoShowCollectionGameEventModal(GameEventBase& gameEvent);
    void ShowCollectionGameEvent(GameEventBase& gameEvent, ShowMode showMode);
    void AutoShowCompetitionGameEventModal(GameEventBase& gameEvent, ShowMode showMode);
    void ShowCompetitionGameEvent(GameEventBase& gameEvent, ShowMode showMode);
    void ShowQualificationModal(GameEventBase& gameEvent, ShowMode showMode);
    // onEnd is taken by value so that it can outlive this call; whatever it captures must live
    // until the dialog ends.
    void ShowDialog(const std::string& dialogUid, ShowMode showMode, GameEventBase& gameEvent,
                    std::function<void()> onEnd);

    // Holds the same kind of pointer as _eventsList. The map serves lookups by key and the list
    // gives Events() its order, so a change to the set of events has to reach both.
    OrderedMap<std::string, GameEventPtr> _eventsDict;
    std::vector<GameEventPtr> _eventsList;
    // Borrowed pointers: this list keeps no event alive, so its entries must not be used after an
    // event is removed. It is not mutable, so the const lookups above cannot fill it.
    std::vector<GameEventBase*> _tempEventsList;
    // Null until a config is taken in. The pointee is const, so a new config replaces the pointer
    // and leaves earlier holders with the one they had.
    std::shared_ptr<const PBConfig::GameEventMetaConfig> _metaConfig;
    int _totalRelativeDuration = 0;
    double _lastTimeTicked = 0;
    bool _allLevelsOfLocationAreComplete = false;
    bool _participatedInLottery = false;
    // Borrowed, never deleted through this raw pointer, and null until it is set.
    IContext* _context = nullptr;

    Service<IAccountManager> _accountManager;
    Service<IConfig> _config;
    Service<IScreensManager> _screensManager;
    Service<IPlayerManager> _playerManager;
    Service<ILocationProgress> _locationManager;
    Service<TimeManager> _timeManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    /// The same manager as the screens' reloads see it; none where a test gives the events resources of its own.
    Service<GameEventResourceManager> _resourceReloads;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IEventDialogs> _eventDialogs;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IModalsManager> _modalsManager;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<LockManager> _lockManager;
    Service<RewardsContactDataManager> _rewardsContactDataManager;
    Service<ISocialManager> _socialManager;
};

}  // namespace QFN
