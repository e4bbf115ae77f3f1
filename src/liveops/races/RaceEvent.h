// One race: its schedule, its saved state in the player's game, and the standings that the server sends.
#pragma once

#include <functional>

#include "account/player/GameEventTypes.h"
#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Signal.h"
#include "liveops/races/RaceTypes.h"
#include "saved_game/EventRecords.h"
#include "util/TextPattern.h"

namespace QFN {

class IConfig;
class IEventDispatcher;
class ILocalizationManager;
class IPlayerManager;
class NotifierAggregator;
class RaceEventStateProxy;
class WalletManager;

/// Made by the race manager from its config at every rebuild; the saved state outlives the object. The server owns
/// the group, the opponents and the status; the device owns the schedule, the player's score and the stage.
class RaceEvent : public Object, public IComparableEvent, public IGameEventWithResources, public INotifiableEvents {
public:
    using Config = std::shared_ptr<const PBConfig::RaceGameEventConfig>;
    using StageConfigs = std::vector<std::shared_ptr<const PBConfig::RaceStageConfig>>;
    using State = std::shared_ptr<PBGame::PBRaceEventState>;
    /// The saved state of the launch in which a request went.
    using LaunchState = std::weak_ptr<PBGame::PBRaceEventState>;
    using StatusCallback = std::function<void(bool succeeded, ResultRaceStatus status)>;
    using DataCallback = std::function<void(bool succeeded, const RaceRemoteData* standings)>;
    using LeaveCallback = std::function<void(bool succeeded)>;

    static constexpr auto RaceEventNotificationTitleLoc = "GE_RACEEVENT_START_NOTIFICATION_TITLE";
    static constexpr auto RaceEventNotificationMessageLoc = "GE_RACEEVENT_START_NOTIFICATION_MESSAGE";
    static constexpr auto FoodEventNotificationTitleLoc = "GE_FOODCARNIVAL_START_NOTIFICATION_TITLE";
    static constexpr auto FoodEventNotificationMessageLoc = "GE_FOODCARNIVAL_START_NOTIFICATION_MESSAGE";
    static constexpr auto DiscoEventNotificationTitleLoc = "GE_DISCORUSH_START_NOTIFICATION_TITLE";
    static constexpr auto DiscoEventNotificationMessageLoc = "GE_DISCORUSH_START_NOTIFICATION_MESSAGE";

    /// Matches anywhere in the uid of a bot that the server runs.
    static const TextPattern& BotMask();

    /// `raceConfigs` are the stages in the order in which they are raced.
    RaceEvent(Config raceEventConfig, const StageConfigs& raceConfigs, IContext& context,
              ISchedulableDataProvider& schedulableDataProvider);
    ~RaceEvent() override;

    /// After every applied answer of the server.
    Signal<RaceEvent&> OnRemoteDataUpdated;

    // IComparableEvent, IGameEventWithResources, INotifiableEvents
    [[nodiscard]] int StatusInt() const override { return static_cast<int>(Status()); }
    [[nodiscard]] TimeSpan GetTimeLeft(const std::string& arg = {}) const override;
    [[nodiscard]] GameEventGameplayType GameplayType() const override { return static_cast<GameEventGameplayType>(-1); }
    [[nodiscard]] std::string EventResourceId() const override;
    [[nodiscard]] bool ShouldKeepResourceLoaded() const override { return IsLaunched(); }
    [[nodiscard]] std::string Uid() const override { return _raceEventConfig->Uid; }
    [[nodiscard]] std::string ShortNameText() const override { return EventNameText(); }
    [[nodiscard]] std::string GetStartNotificationTitle() const override;
    [[nodiscard]] std::string GetStartNotificationMessage() const override;

    [[nodiscard]] QFN::RaceEventType RaceEventType() const { return _raceEventType; }
    [[nodiscard]] const PBConfig::RaceGameEventConfig& EventConfig() const { return *_raceEventConfig; }
    /// Null before a player exists.
    [[nodiscard]] RaceEventStateProxy* StateProxy() const;
    [[nodiscard]] const State& SavedState() const { return _state; }
    [[nodiscard]] int CurrentScore() const { return _state ? _state->Score : 0; }
    [[nodiscard]] ResultRaceStatus Status() const { return _cachedRemoteData->RaceStatus; }
    [[nodiscard]] bool Joined() const { return _cachedRemoteData->Joined; }
    [[nodiscard]] bool RemoteDataLoaded() const { return Status() != ResultRaceStatus::Unknown; }
    [[nodiscard]] bool FetchingDataNow() const { return _fetchingDataNow; }
    [[nodiscard]] bool LeaveRaceInProgress() const { return _leaveRaceInProgress; }
    [[nodiscard]] int TotalRaceStages() const { return static_cast<int>(_raceStages.size()); }
    [[nodiscard]] bool IsLaunched() const { return _state && _state->CurrentStartTimestamp != 0; }
    [[nodiscard]] DateTime GetStartTimestamp() const;
    /// -1, logged, without stages or before the launch.
    [[nodiscard]] int GetCurrentStageIndex() const;
    [[nodiscard]] const RaceStage* GetCurrentRaceStage() const;
    [[nodiscard]] std::string GetRaceStageUid() const;
    [[nodiscard]] int GetCurrentRaceScoreGoal() const;
    [[nodiscard]] int GetCurrentRaceStagePrizeCount() const;
    [[nodiscard]] std::optional<RewardMap> GetRewardForPlaceIndex(int index) const;
    [[nodiscard]] std::string EventNameText() const;
    [[nodiscard]] std::string StageNameText() const;
    [[nodiscard]] std::string CurrentIntroText() const;
    /// The stage's text, or, once finished, the text of the win in the player's place or of the loss.
    [[nodiscard]] std::string CurrentMainModalText() const;
    [[nodiscard]] const std::string& JoinRewards() const { return _raceEventConfig->JoinReward; }
    [[nodiscard]] DateTime GetNextStartTime() const;
    [[nodiscard]] bool WithinTimeSpan() const { return DoesMyTimeSpanContain(Now()); }
    [[nodiscard]] bool NotExpiredByTimeYet() const { return DoesMyExpirationTimeSpanContain(Now()); }
    [[nodiscard]] int GetOwnPlace() const { return _cachedRemoteData->OwnPlace; }
    [[nodiscard]] int GetOwnScore() const { return _cachedRemoteData->OwnScore; }
    [[nodiscard]] const std::optional<std::vector<RPC::Social::RaceEventUserDto>>& GetOpponentsData() const {
        return _cachedRemoteData->OpponentStates;
    }
    [[nodiscard]] int GetOwnPlaceBeforeDeltaScore(int deltaScore) const {
        return _cachedRemoteData->GetOwnPlaceBeforeDeltaScore(deltaScore);
    }
    [[nodiscard]] const RaceRemoteData& CachedRemoteData() const { return *_cachedRemoteData; }
    [[nodiscard]] int GetLastScoreSeenFor(const std::string& uid) const;
    [[nodiscard]] int LastAddedScoreDeltaToShow() const { return _state ? _state->LastAddedScoreDeltaToShow : 0; }

    [[nodiscard]] bool IsInPrizePlace(bool checkIfHasWon) const;
    [[nodiscard]] bool IsFinished() const { return IsFinished_Internal(); }
    /// One to three points from the goal, in a prize place.
    [[nodiscard]] bool AlmostWon() const;
    [[nodiscard]] bool ShouldShowIcon() const;
    /// True once per run of this object for a race that waits to be introduced.
    [[nodiscard]] bool ShouldAutoShow();
    [[nodiscard]] bool IsDoubleScoreStreakActive(bool includeCurrentAttempt) const;
    /// The prize of the player's place, not yet credited; none, logged, unless finished in a prize place.
    [[nodiscard]] std::optional<RewardMap> ClaimReward() const;
    [[nodiscard]] GameEventCurrencyFlowData GetCurrencyFlowAnalyticsData() const;
    [[nodiscard]] int GetBotCountForThisRace() const;
    [[nodiscard]] static bool CanShowInScreen(ScreenType screenType);

    /// One step of the lifecycle: launch once the required level is passed, or leave and release.
    virtual void ProcessState(float highestPassedSortOrder, const std::function<void(RaceEvent&)>& onRaceEventReleased);
    void Launch();
    void Release();
    void DebugRelease() { Release(); }
    void AddScore(int score);
    void DebugSetScore(int score);
    /// Streak races put the score at stake while a level is played.
    bool CacheToPenalizableScore();
    void RestorePenalizableScore();
    bool ResetScore();
    void IncrementFailedAttempt();
    void DecrementFailedAttempt();
    void ClearLastAddedScoreDeltaToShow();
    /// The race pop-up closed: what it showed is remembered. `ownUid` is the player's uid among the participants.
    void HandleAfterSeen(const std::string& ownUid);

    // The exchange with the server. Every callback may be empty.
    virtual void TryJoinRace(StatusCallback callback);
    void TryFetchRaceRemoteData(DataCallback callback);
    void TryFetchDataSilently();
    void SubmitScore(StatusCallback callback = {});
    void LeaveRace(LeaveCallback callback = {});
    /// Applies a joined race of the login answer; ignored before the launch.
    void UpdateRemoteData(const RPC::Social::IRaceResponse& dto);
    virtual void HandleLoss();
    /// Leaves the race whose prize the player has just been paid. The saved game holds the prize, and that the race is
    /// paid, before the server hears of the leave; a leave that the server never answered goes again with the next
    /// standings, and the prize is not offered again.
    virtual void HandleClaimReward(LeaveCallback callback);
    [[nodiscard]] bool IsLastRemoteDataFresh() const;

protected:
    [[nodiscard]] virtual bool IsFinished_Internal() const;
    [[nodiscard]] virtual bool IsReadyToRelease() const;
    [[nodiscard]] virtual std::unique_ptr<RaceRemoteData> GetRemoteData(const RPC::Social::IRaceResponse& dto) const;
    [[nodiscard]] virtual std::unique_ptr<RaceRemoteData> GetDefaultRemoteData() const;
    [[nodiscard]] virtual bool DoesMyTimeSpanContain(DateTime now) const;

    [[nodiscard]] DateTime Now() const { return _schedulableDataProvider.GetCurrentUtcDateTime(); }
    [[nodiscard]] TimeSpan RaceWindowTimeLeft() const;
    [[nodiscard]] bool DoesMyActiveTimeSpanContain(DateTime now) const;
    [[nodiscard]] bool DoesMyExpirationTimeSpanContain(DateTime now) const;
    /// Whether the schedule has moved to another occurrence since the launch.
    [[nodiscard]] bool LaunchedInAnotherOccurrence() const;
    [[nodiscard]] bool IsReadyToLaunch(bool withinTimeSpan) const;
    [[nodiscard]] bool IsInPrizePlace_Internal() const;
    [[nodiscard]] bool CanUpdateRemoteData(const RPC::Social::IRaceResponse& reply) const;
    /// Whether the race is still in the launch that `launch` held when a request went: an answer to a launch that was
    /// released since belongs to none, and leaves the next launch as it is.
    [[nodiscard]] bool IsLaunchOf(const LaunchState& launch) const { return IsLaunched() && launch.lock() == _state; }
    void ApplyRemoteData(const RPC::Social::IRaceResponse& reply);
    /// Ends a leave that a paid prize left unanswered: the standings tell whether the server still holds the race.
    void SettlePaidLeave();
    /// Takes a join that the standings show and the saved game lacks: true when it did. Only a race with a round of its
    /// own does.
    virtual bool TakeUnsavedJoin() { return false; }
    /// Ends the answer to a join or a submit sent in `launch`: the standings it brings, while the race is still in that
    /// launch, and the callback with the race's status. A refusal logs "RaceEvent {refused} Failed" and an unreadable
    /// answer "RaceEvent {broken}: EXCEPTION".
    template <class Command>
    void EndStatusReply(const Command& reply, const LaunchState& launch, const StatusCallback& callback,
                        std::string_view refused, std::string_view broken, const std::function<void()>& onSuccess = {});
    void HandleRemoteDataUpdate();
    void SetCachedStatus(ResultRaceStatus status) { _cachedRemoteData->RaceStatus = status; }
    void ResetRemoteData() { _cachedRemoteData = GetDefaultRemoteData(); }
    void SaveGame();
    /// Returns once the disk holds the saved game.
    void SaveNow();
    [[nodiscard]] std::string Localize(const std::string& textId) const;
    [[nodiscard]] SchedulableConfig Schedule() const { return *_raceEventConfig; }
    [[nodiscard]] RaceRemoteData& Standings() { return *_cachedRemoteData; }

    State _state;

private:
    void SetBadge(bool on);

    Config _raceEventConfig;
    QFN::RaceEventType _raceEventType = QFN::RaceEventType::Simple;
    std::vector<RaceStage> _raceStages;
    Service<NotifierAggregator> _notifierAggregator;
    Service<IPlayerManager> _playerManager;
    Service<ILocalizationManager> _localizationManager;
    ISchedulableDataProvider& _schedulableDataProvider;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IConfig> _config;
    bool _fetchingDataNow = false;
    std::unique_ptr<RaceRemoteData> _cachedRemoteData;
    bool _leaveRaceInProgress = false;
    double _lastRemoteDataUpdateTime = -1;
    std::shared_ptr<const PBConfig::GameEventMetaConfig> _metaConfig;
    bool _shownInSession = false;
};

/// A race that counts items collected on the board, against a personal countdown that starts at the join.
class DiscoRushEvent : public RaceEvent {
public:
    DiscoRushEvent(Config raceEventConfig, const StageConfigs& raceConfigs, IContext& context,
                   ISchedulableDataProvider& schedulableDataProvider);

    [[nodiscard]] TimeSpan GetTimeLeft(const std::string& arg = {}) const override;
    void TryJoinRace(StatusCallback callback) override;
    void HandleLoss() override;
    void HandleClaimReward(LeaveCallback callback) override;

protected:
    [[nodiscard]] bool IsFinished_Internal() const override;
    [[nodiscard]] bool IsReadyToRelease() const override;
    [[nodiscard]] std::unique_ptr<RaceRemoteData> GetRemoteData(const RPC::Social::IRaceResponse& dto) const override;
    [[nodiscard]] std::unique_ptr<RaceRemoteData> GetDefaultRemoteData() const override;
    [[nodiscard]] bool DoesMyTimeSpanContain(DateTime now) const override;

    /// The round runs from the join, and the join pays the race's join reward, once: the saved game holds both before
    /// anything else happens.
    bool TakeUnsavedJoin() override;

private:
    [[nodiscard]] TimeSpan CountdownLeft() const;
    void TakeJoin(double joinedAt);

    Service<WalletManager> _walletManager;
};

using RaceEventPtr = std::shared_ptr<RaceEvent>;

}  // namespace QFN
