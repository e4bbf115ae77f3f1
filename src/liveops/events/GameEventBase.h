// The common base of every timed live-ops event: its config, its saved state and its window.
#pragma once

#include <optional>

#include "account/player/GameEventStateProxy.h"
#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "hud/Notifiers.h"
#include "liveops/events/EventClaims.h"
#include "liveops/events/EventScore.h"
#include "liveops/events/EventWindow.h"
#include "match3/model/Stage.h"

namespace QFN {

class IAccountManager;
class IConfig;
class ILocalizationManager;
class IPlayerManager;

/// One event, made by the event manager from its config record at every rebuild. The state belongs to the saved game
/// and outlives the object; an event without a state is `Missing`.
class GameEventBase : public Object, public IComparableEvent, public IGameEventWithResources, public INotifiableEvents {
public:
    using Config = std::shared_ptr<const PBConfig::GameEventConfig>;

    GameEventBase(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                  IGlobalGameEventChangesNotifier& changeNotifier);
    ~GameEventBase() override;

    // IComparableEvent, IGameEventWithResources, INotifiableEvents
    [[nodiscard]] int StatusInt() const override { return static_cast<int>(Status()); }
    [[nodiscard]] TimeSpan GetTimeLeft(const std::string& = {}) const override { return _window.TimeLeft(); }
    [[nodiscard]] std::string EventResourceId() const override;
    [[nodiscard]] bool ShouldKeepResourceLoaded() const override;
    [[nodiscard]] std::string Uid() const override { return EventConfig->Uid; }
    [[nodiscard]] std::string ShortNameText() const override;

    [[nodiscard]] virtual float ProgressRatio() const { return 0; }
    [[nodiscard]] virtual float ProgressRatioLastDelta() const { return 0; }
    [[nodiscard]] virtual int PreviousTotalScore() const;
    [[nodiscard]] virtual int CurrentScore() const { return State ? State->CurrentScore : 0; }
    /// The preceding and the following dialog of the current step.
    [[nodiscard]] virtual std::pair<std::string, std::string> CurrentNarrativeIds() const { return {}; }
    [[nodiscard]] bool HasNoResources() const override { return false; }
    [[nodiscard]] virtual bool ShouldNeverShowHudIcon() const { return false; }
    [[nodiscard]] virtual bool ShouldNeverAutoShow() const { return false; }
    [[nodiscard]] virtual bool WaitingToShowResult() const { return false; }
    [[nodiscard]] virtual bool IsReadyToCollect() const { return false; }
    [[nodiscard]] virtual std::string GetCurrentRewardFollowingNarrativeId() const { return {}; }
    [[nodiscard]] virtual GameEventRewardLocParams GetCurrentRewardLocalizationParams() const { return {}; }
    virtual void AddScore(int delta) = 0;
    /// With a goal in `Score()`: sets the score and accomplishes the event at the goal. Without one: nothing.
    virtual void DebugSetScore(int score);
    /// By the releases of `Claims()`.
    [[nodiscard]] virtual bool IsReadyToRelease() const;
    /// What the end of the window makes of a running event: it fails unless its kind says otherwise.
    [[nodiscard]] virtual GameEventStatus GetExpirationStatus() const { return GameEventStatus::Failed; }
    virtual void HandleExpiration() {}
    virtual void HandleLaunch() {}
    /// Moves the status on by the claims of `Claims()`; none when nothing is due.
    virtual std::optional<GameEventReward> ClaimReward();
    /// Run when a pop-up of the event was closed.
    virtual void MarkClean();
    /// The event score that one level yields at a level stage, by the level worth of `Score()`.
    [[nodiscard]] virtual int GenerateScore(Stage stage);
    /// By the won statuses of `Claims()`.
    [[nodiscard]] virtual bool IsWon() const { return _claims.IsWonIn(Status()); }
    [[nodiscard]] virtual OrderedMap<std::string, std::string> GetDialogueSpecialParams() { return {}; }
    /// The header of the stories, over the event's name.
    [[nodiscard]] virtual std::pair<std::string, std::string> GetDialogueHeader() const {
        return {"DIALOG_HEADER_STORIES", DisplayName()};
    }
    /// Everywhere but on the side maps.
    [[nodiscard]] virtual bool CanShowInScreen(ScreenType screenType) const {
        return !HasAny(screenType, ScreenType::SideMap);
    }
    virtual void UpdateRemoteDataIfNeeded() {}
    [[nodiscard]] virtual int GetGoalToNextMilestone() const { return 0; }
    [[nodiscard]] virtual bool ExcludeFromLookup() const { return false; }
    [[nodiscard]] virtual std::string GetScoreIconSpriteNameForCurrentMilestone() const { return "score_icon_outline"; }
    /// The icon of what the last increment counted, which may be a milestone that it has left behind.
    [[nodiscard]] virtual std::string GetScoreIconSpriteNameForLastAddedScore() const {
        return GetScoreIconSpriteNameForCurrentMilestone();
    }
    [[nodiscard]] virtual GameEventCurrencyFlowData GetCurrencyFlowAnalyticsData() const;
    [[nodiscard]] virtual std::optional<GameEventReward> GetWinReward() const { return std::nullopt; }
    /// For the log lines that name the event's kind.
    [[nodiscard]] std::string ClassName() const;

    [[nodiscard]] GameEventStatus Status() const;
    [[nodiscard]] GameEventStatus StatusInternal() const { return Status(); }
    [[nodiscard]] int ScoreGoal() const { return EventConfig->EventScoreGoal; }
    [[nodiscard]] int Duration() const { return EventConfig->DurationInDays; }
    [[nodiscard]] int RelativeSortIndex() const { return EventConfig->RelativeSortIndex; }
    [[nodiscard]] const std::string& CharacterSpriteName() const { return EventConfig->CharacterSpriteName; }
    [[nodiscard]] const std::string& PoiEntityUid() const { return EventConfig->POIEntityUid; }
    [[nodiscard]] const std::vector<int>& MinMaxScore() const { return EventConfig->MinMaxScoreForLevel; }
    [[nodiscard]] const std::string& DisplayName() const { return EventConfig->DisplayName; }
    [[nodiscard]] std::string NameText() const;
    [[nodiscard]] std::string DescriptionText() const;
    [[nodiscard]] std::string DetailsText() const;
    [[nodiscard]] std::string VictoryMessageText() const;
    [[nodiscard]] std::string FailureMessageText() const;
    [[nodiscard]] std::string WanderfeedInvitationMessageText() const;
    [[nodiscard]] int LastAddedScoreDelta() const { return State ? State->LastAddedScoreDelta : 0; }
    [[nodiscard]] QFN::SchedulingType SchedulingType() const { return _window.Type(); }
    [[nodiscard]] bool WaitingToBeNotified() const { return State && State->WaittingToBeNotified; }
    /// The share of the goal of `Score()` reached; 0 without one.
    [[nodiscard]] float ScoreProgress() const { return _score.Progress(CurrentScore(), Uid()); }
    /// The share of the window that has passed.
    [[nodiscard]] float TimeProgress() const { return _window.Progress(); }
    [[nodiscard]] const EventWindow& Window() const { return _window; }
    /// Whether the manager may open the event's pop-up by itself.
    [[nodiscard]] bool ShouldBeAutoShown() const;
    /// Null before a player exists.
    [[nodiscard]] GameEventStateProxy* StateProxy() const;
    [[nodiscard]] IAccountManager& AccountManager() const { return *_accountManager; }

    /// The score that the HUD has still to animate.
    int LastAddedScoreToShow = 0;
    [[nodiscard]] bool DidScoreJustChanged() const { return LastAddedScoreToShow > 0; }
    void ClearLastAddedScoreToShow() { LastAddedScoreToShow = 0; }

    [[nodiscard]] bool ActiveTimeNow() const { return _window.IsOpen(); }
    [[nodiscard]] bool DoesMyTimeSpanContain(DateTime currentUtcDateTime) const {
        return _window.Contains(currentUtcDateTime);
    }
    [[nodiscard]] DateTime GetLastStartTime() const { return _window.LastStart(); }
    [[nodiscard]] DateTime GetNextStartTime() const { return _window.NextStart(); }
    [[nodiscard]] DateTime GetNextEndTime() const { return _window.NextEnd(); }

    /// One step of the state machine: launch, expiry or release.
    void TryProcessState();
    void Launch(GameEventStatus currentStatus);
    /// Expires an active event that was launched in an earlier window of a repeating schedule.
    void EndAndReleaseIfTimeWindowMissed();
    [[nodiscard]] bool SecondsPassedSinceLastRecordedEndTime(double seconds) const;
    /// The record was launched in an earlier window of a repeating schedule than the one that holds now.
    [[nodiscard]] bool IsRunOfEarlierWindow() const;
    /// Forgets the saved state; the event is `Missing` from then on.
    void Release();
    void DebugForceRelease() { Release(); }

    [[nodiscard]] bool ShouldShowHudIcon() const;
    [[nodiscard]] const INotifierStatus& GetNotifier() const { return _notifier; }

    /// The double-score streak: a level played for the event counts as failed from its first move until it is won.
    void IncrementFailedAttempt();
    void DecrementFailedAttempt();
    [[nodiscard]] bool IsDoubleScoreStreakActive(bool includeCurrentAttempt) const;

    const Config EventConfig;
    /// Null while the event is `Missing`.
    GameEventStateProxy::State State;

protected:
    [[nodiscard]] std::string Localize(const std::string& textId) const;
    [[nodiscard]] IConfig& ConfigRegistry() const { return *_config; }
    [[nodiscard]] ILocalizationManager& Localization() const { return *_localizationManager; }
    [[nodiscard]] IGlobalGameEventDataProvider& GlobalDataProvider() const { return _dataProvider; }
    [[nodiscard]] IGlobalGameEventChangesNotifier& ChangeNotifier() const { return _changeNotifier; }
    /// Filled by the event's constructor.
    [[nodiscard]] EventClaims& Claims() { return _claims; }
    /// Set by the event's constructor.
    [[nodiscard]] EventScore& Score() { return _score; }
    /// Whether a score may be added now; logged when not.
    [[nodiscard]] bool IsTakingScore() const;

private:
    [[nodiscard]] float SortOrderOfLevel(const std::string& levelUid) const;

    Service<IAccountManager> _accountManager;
    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<ILocalizationManager> _localizationManager;
    IGlobalGameEventDataProvider& _dataProvider;
    IGlobalGameEventChangesNotifier& _changeNotifier;
    EventWindow _window;
    EventClaims _claims;
    EventScore _score;
    BaseNotifier _notifier;
};

using GameEventPtr = std::shared_ptr<GameEventBase>;

namespace GameEventUtils {
/// The countdown of an event's pop-up: the event's time left while its timer runs, else none. It holds the event
/// weakly, as the events are made anew at a restart or with a new saved game while the countdown asks on.
[[nodiscard]] std::function<TimeSpan(const std::string&)> CountdownOf(GameEventBase& gameEvent);
/// The preferred one of those that pass: the higher status first, then any kind before a mayor event, then the one
/// with less time left.
[[nodiscard]] IComparableEvent* GetHighestPriorityEvent(const std::function<bool(IComparableEvent&)>& predicate,
                                                        const std::vector<IComparableEvent*>& events);
}  // namespace GameEventUtils

/// The higher status first.
struct GameEventPriorityComparer {
    [[nodiscard]] bool operator()(const IComparableEvent& x, const IComparableEvent& y) const {
        return x.StatusInt() > y.StatusInt();
    }
};

}  // namespace QFN
