// The owner of the daily tour: its schedule window, the choice of each new tour and the queries about it.
#pragma once

#include "core/context/IContext.h"
#include "core/routines/ITickSystem.h"
#include "core/screens/ScreenType.h"
#include "engine/animation/Tween.h"
#include "liveops/daily/IDailyEventManager.h"
#include "util/RewardsUtility.h"
#include "util/SchedulableConfigUtils.h"

namespace QFN {

struct LevelFinishedEvent;
struct LevelEndedUnfinishedEvent;
class IConfig;
class IEventDispatcher;
class ILocalizationManager;
class IPlayerManager;
class IScreensManager;
class ITimeController;
class LevelsOrderingManager;
class ILocationProgress;
class LockManager;
class UpdatedConfigs;
class DailyEventPopupController;
class DailyEventPopupVisualStateSwitcher;
class IModalsBuilder;
class IModalsManager;
class IScreensController;
class IUIWalletManager;
class ViewPresenter;
class WalletManager;

/// In the app context; one service for the model and the play of the tour. The model's side is DailyEventManager.cpp,
/// the play's DailyEventPlay.cpp.
class DailyEventManager : public ContextService,
                          public IDailyEventManager,
                          public ISchedulableDataProvider,
                          public ITickable {
public:
    static constexpr std::string_view DEFAULT_WORD = "default";
    static constexpr std::string_view REWARD_TITLE_LOC_KEY = "DAILY_EVENT_REWARD_TITLE";
    static constexpr float TICK_DELAY = 1;
    static constexpr int MaxCharacterNumber = 6;
    static constexpr int MinCharacterNumber = 3;

    void Tick() override;
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    /// Brings the tour up to date, when the player may take part. The context's initialisation does the same.
    void Init();

    /// Replaces the current tour; the same object changes nothing.
    void SetDailyEvent(DailyEventPtr dailyEvent);
    [[nodiscard]] const DailyEventPtr& DailyEvent() const { return _dailyEvent; }

    void UpdateCurrentDailyEvent();
    void CreateNewDailyEvent();
    [[nodiscard]] Interval GetInterval() const;
    [[nodiscard]] std::string GetNextEventUid(std::string_view currentEventUid);
    [[nodiscard]] std::string GetNextDailyEventLocation();
    /// Level hashes in map order; fewer than `count` when the city has too few levels.
    [[nodiscard]] std::vector<int> GetRandomLevels(int count);
    [[nodiscard]] std::string GetNextDailyEventStartLocationUid();
    /// Off the city maps, always; on a map or the mayor's, only in the tour's city.
    [[nodiscard]] bool IsDailyTourAvailableForVisitFromCurrentLocation();
    [[nodiscard]] std::string GetNextEventLocKey();
    [[nodiscard]] bool IsEventFinishedFromConfig() const;
    [[nodiscard]] bool IsTimeForNextEventFromConfig() const;
    void DebugDeleteDailyEvent() { SetDailyEvent(nullptr); }

    void MarkLevelCompleted(const std::string& levelUid);
    void MarkLevelLose(std::string_view levelUid);
    /// Takes back every won letter: unlocked ones become current again, collected ones show the loss.
    void MakeLevelsStreakProgressLose();
    /// A streak level that was being played when the app went away is lost.
    bool TryResetDailyEventIfExitedGameDuringMatch3Level();
    /// The first level not yet won of a tour that is not finished.
    [[nodiscard]] bool TryGetNextLevelOfDailyEvent(std::string& levelUid) const;
    [[nodiscard]] bool HasLevelProgressUpdateOrLoseStreak() const;
    [[nodiscard]] const std::string& LevelUidCompletedInLastPlay() const { return _levelUidCompletedInLastPlay; }
    /// The first tour level with this uid.
    [[nodiscard]] bool ContainsLevel(std::string_view levelUid, DailyEventLevelProgress*& levelProgress) const;
    /// False for a level already won; else its letter waits to be collected.
    bool TryUnlockCharacter(DailyEventLevelProgress& levelProgress);

    // The pop-up and the announcements, asked by the map's pop-up trees.
    void ShowDailyEventModal(bool isAutoOpen, std::string tag, bool allowInfoPanel, ShowMode showMode) override;
    /// Opens the pop-up when the tour has something to show, the player is in a city that suits it and arrived from a
    /// screen that allows it.
    void TryAutoOpenDailyTour();
    void ShowAnnouncement() { TryAutoOpenDailyTour(); }
    void ReplayEvent() { TryAutoOpenDailyTour(); }
    /// These two ask where the player is, which may lay out a city's levels.
    [[nodiscard]] bool ShouldShowStartAnnouncement();
    [[nodiscard]] bool ShouldShowInProgressAnnouncement();
    [[nodiscard]] bool ShouldShowEndAnnouncement() const;
    [[nodiscard]] bool CheckDailyEventAutoModalAllowedByLastScreen() const;
    /// The map goes on with its flow, when no transition runs and a map of levels is on screen.
    void ResumeGameFlow();
    /// The map leads the player to the next level.
    void ContinueLevelFlow();
    void DoPreviewAction() { ContinueLevelFlow(); }
    void TryToSuggestToPlay();
    void SetDailyEventPopupVisualStateSwitcherReference(DailyEventPopupVisualStateSwitcher* switcher);
    /// Credits the tour's reward, or 7 coins when the config has none, and shows the reward pop-up.
    void DoRewardTransaction();
    /// The check of the window that the tick runs once a second.
    void TickStep();

    /// The fixed sequence of a player: which of `keys` follows `currentUid`, skipping what `history` played. Empties
    /// `history` when nothing is left.
    [[nodiscard]] static std::string ChooseNextUid(const std::vector<std::string>& keys, std::string_view currentUid,
                                                   std::vector<std::string>& history, double installDate);

    // IDailyEventManager
    [[nodiscard]] IDailyEvent* CurrentDailyEvent() const override { return _dailyEvent.get(); }
    [[nodiscard]] bool IsReachedRequiredLevel() const override;
    [[nodiscard]] bool HasReachedRequiredPreviewLevel() const override;
    [[nodiscard]] int TotalLevelsCountInCurrentEvent() const override;
    [[nodiscard]] int CurrentCompletedLevelsCount() const override;
    void GetCurrentLevelUids(std::vector<std::string>& list) const override;
    [[nodiscard]] std::string GetCurrentDailyEventLocationUid() const override;
    [[nodiscard]] bool IsLevelPartOfDailyEvent(std::string_view levelUid) const override;
    [[nodiscard]] bool IsLevelPartOfUnfinishedLevelsStreak(std::string_view levelUid) const override;
    [[nodiscard]] bool IsUnfinishedPartOfCurrentDailyEvent(std::string_view levelUid) const override;
    void MarkM3LevelStarted() override;

    // ISchedulableDataProvider
    [[nodiscard]] DateTime GetCurrentUtcDateTime() const override;
    [[nodiscard]] int TotalRelativeDuration() const override { return 0; }
    [[nodiscard]] int GetTotalPrecedingDuration(int) const override { return 0; }
    [[nodiscard]] DateTime GetRelativeTimelineStart() const override;
    [[nodiscard]] std::pair<int, int> GetUtcHourAndMinuteToStart() const override;

    /// A level of an in-progress tour waits to be played.
    Signal<> SuggestedToPlay;
    Signal<> DailyEventPopupClosed;

    bool ShouldAutoOpenOnMapScreen = false;
    bool ShouldMoveToNextTour = false;
    bool DebugCreateNewOnStart = false;
    bool DebugQuickEventDuration = false;

private:
    [[nodiscard]] std::shared_ptr<DailyEventRecord> MakeRecord(std::shared_ptr<PBGame::PBDailyEventRecord> saved);
    [[nodiscard]] DailyEventPtr MakeDailyEvent(const Interval& interval,
                                               std::shared_ptr<PBGame::PBDailyEventRecord> saved);
    [[nodiscard]] std::shared_ptr<PBGame::PBDailyEventRecord> CreateNewEventRecord(const Interval& interval,
                                                                                   std::string_view previousEventUid);
    void BindConfig(DailyEventRecord& record) const;
    void OnConfigUpdated(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void CheckNextTour();
    void OnLevelFinished(const LevelFinishedEvent& event);
    void OnLevelUnfinished(const LevelEndedUnfinishedEvent& event);
    void OnMapScheduledAfterLose() { TryAutoOpenDailyTour(); }
    void ScreenChangingHandler(ScreenType screen, IScreensController* controller, ViewPresenter* view);
    void OnDailyPopupClose();
    void RefreshPopupStateSwitcher();
    void IntentionalyClosedHandler() { ResumeGameFlow(); }
    [[nodiscard]] bool IsFlowScreenShown() const;
    /// The current city exists and has more than one level passed.
    [[nodiscard]] bool IsCityPlayed() const;
    /// Also the tour's own city.
    [[nodiscard]] bool IsCityFit() const;
    [[nodiscard]] bool IsLockOpen(std::string_view uid, std::string_view fallbackLevel) const;
    [[nodiscard]] std::vector<std::shared_ptr<PBGame::PBDailyEventRecord>>& History() const;
    /// Levels of a current tour, or none.
    [[nodiscard]] const std::vector<DailyEventLevelProgress>* Levels() const;

    DailyEventPtr _dailyEvent;
    /// A relative schedule is refused once; the tour asks for its window every frame.
    mutable bool _relativeScheduleReported = false;
    bool _initialised = false;
    float _tickTimer = 0;
    bool _isDailyEventPopupCurrentlyDisplayed = false;
    const RewardMap _defaultReward{{"regular", 7}};
    Ref<DailyEventPopupController> _dailEventPopupController;
    Ref<DailyEventPopupVisualStateSwitcher> _dailyEventPopupVisualStateSwitcher;
    Tween _tweener;
    std::string _levelUidCompletedInLastPlay;
    bool _levelPartOfDailyEvent = false;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<ITimeController> _timeController;
    Service<ILocationProgress> _locationManager;
    Service<LevelsOrderingManager> _levelsOrdering;
    Service<LockManager> _lockManager;
    Service<ILocalizationManager> _localizationManager;
    Service<IScreensManager> _screensManager;
    Service<ITickSystem> _tickSystem;
    Service<WalletManager> _walletManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IModalsManager> _modalsManager;
    Service<IUIWalletManager> _uiWalletManager;
};

}  // namespace QFN
