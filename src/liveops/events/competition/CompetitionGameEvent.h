// A timed event in which the players of one league race on a server leaderboard, season after season.
#pragma once

#include "liveops/events/GameEventBase.h"
#include "liveops/events/GameEventPopupTypes.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/events/competition/CompetitionRewardsContainer.h"

namespace QFN {

// GetCurrentAction answers with one of these two values, None being the case in which there is
// nothing to do.
QFN_ENUM(CompetitionEventAvailableAction, int, None, Submit);

/// Qualification, introduction, league play and the end of a season, for the plain, weekly, casual and side-map kinds.
class CompetitionGameEvent : public GameEventBase {
public:
    static constexpr std::string_view NotifTitleLoc = "DAILY_EVENT_NEXT_START_MESSAGE";
    static constexpr std::string_view NotifMessageLoc = "COMPETITION_NOTIF_TITLE_LOC";
    // The Loc constants are keys, not text for the player. The side-map code shows the pattern for
    // its own keys: build a std::string from the constant and pass it to Localize.
    static constexpr std::string_view QualificationRewardTitleLocKey = "LOC_CGE_REWARD_Q_TITLE";
    static constexpr std::string_view RewardWinningTitleLocKey = "LOC_CGE_REWARD_V_TITLE";
    static constexpr std::string_view RewardParticipatingTitleLocKey = "LOC_CGE_REWARD_D_TITLE";
    static constexpr std::string_view ImproveRecord = "IMPROVE_RECORD_LOC";
    static constexpr std::string_view GetToPromZoneLoc = "GET_TO_PROM_ZONE_LOC";
    static constexpr std::string_view GetToPromZoneShortLoc = "GET_TO_PROM_ZONE_SHORT_LOC";
    static constexpr std::string_view KeepInPromZone = "KEEP_IN_PROM_ZONE_LOC";
    static constexpr std::string_view GetOutFromDemZoneLoc = "GET_OUT_FROM_DEM_ZONE_LOC";
    static constexpr std::string_view BeatToAddLoc = "BEAT_TO_ADD_LOC";
    static constexpr std::string_view SubmitOrKeepGoingLoc = "SUBMIT_OR_KEEP_GOING_LOC";
    static constexpr std::string_view PromZoneHintLoc = "PROM_ZONE_HINT_LOC";
    static constexpr std::string_view NewStreakTextLoc = "NEW_STREAK_TEXT_LOC";
    static constexpr double SecondsUntilDataRefreshNecessity = 30;

    /// How often, in this run of the app, a lost score has asked to tell the player.
    static inline int NumberOfShowcaseRequestsOnReset = 0;

    CompetitionGameEvent(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                         IGlobalGameEventChangesNotifier& changeNotifier);
    ~CompetitionGameEvent() override;

    [[nodiscard]] GameEventGameplayType GameplayType() const override { return GameEventGameplayType::Competition; }
    [[nodiscard]] float ProgressRatio() const override;
    [[nodiscard]] float ProgressRatioLastDelta() const override;
    [[nodiscard]] std::pair<std::string, std::string> CurrentNarrativeIds() const override;
    // The weekly kind opts out of resources here, and of the HUD icon, the automatic show and the
    // lookup below, through the same IsWeekly test.
    [[nodiscard]] bool HasNoResources() const override { return IsWeekly(); }
    [[nodiscard]] bool ShouldNeverShowHudIcon() const override { return IsWeekly(); }
    [[nodiscard]] bool ShouldNeverAutoShow() const override { return IsWeekly(); }
    [[nodiscard]] bool WaitingToShowResult() const override;
    [[nodiscard]] std::string GetCurrentRewardFollowingNarrativeId() const override;
    [[nodiscard]] GameEventRewardLocParams GetCurrentRewardLocalizationParams() const override;
    // SideMapGameEvent replaces AddScore, DebugSetScore and ClaimReward without calling these
    // versions, so a change made to them here does not reach the side maps or the mayor.
    void AddScore(int delta) override;
    void DebugSetScore(int score) override;
    // SideMapGameEvent tests its own cases first and then falls back on this answer, so a true
    // from here releases a side map as well.
    [[nodiscard]] bool IsReadyToRelease() const override;
    // Ended is the one status in which SideMapGameEvent::ClaimReward pays, so expiry leaves the
    // reward still to be claimed.
    [[nodiscard]] GameEventStatus GetExpirationStatus() const override { return GameEventStatus::Ended; }
    // Has the effect of MarkRemoteDataStale: standings fetched before the end must not be taken
    // for the final ones, so the next update asks again.
    void HandleExpiration() override { _lastRemoteDataUpdateTime = -1; }
    // MayorGameEvent clears its own cached data, calls this, and then sends its request.
    void HandleLaunch() override;
    // An empty result does not prove that the claim was refused. The side-map version returns none
    // for a wrong status, but also when it closes a season in which nothing was earned.
    std::optional<GameEventReward> ClaimReward() override;
    [[nodiscard]] bool IsWon() const override;
    [[nodiscard]] OrderedMap<std::string, std::string> GetDialogueSpecialParams() override;
    [[nodiscard]] std::pair<std::string, std::string> GetDialogueHeader() const override;
    // SideMapGameEvent and MayorGameEvent each replace this with two screens of their own, and no
    // screen belongs to both.
    [[nodiscard]] bool CanShowInScreen(ScreenType screenType) const override;
    [[nodiscard]] std::string GetStartNotificationTitle() const override;
    [[nodiscard]] std::string GetStartNotificationMessage() const override;
    void UpdateRemoteDataIfNeeded() override;
    [[nodiscard]] bool ExcludeFromLookup() const override { return IsWeekly(); }
    [[nodiscard]] GameEventCurrencyFlowData GetCurrencyFlowAnalyticsData() const override;

    // State
    [[nodiscard]] PBGame::PBCompetitiveGameEventState* CState() const;
    // Reads as 0 without a competition config, so callers need no null check, but they cannot tell
    // that case from a configured target of 0.
    [[nodiscard]] int QualificationTarget() const {
        return _compEventConfig ? _compEventConfig->QualificationTarget : 0;
    }
    [[nodiscard]] bool IsQualifiedToJoin() const;
    [[nodiscard]] bool IntroductionAlreadyShown() const;
    [[nodiscard]] bool InfoAlreadyShown() const;
    [[nodiscard]] SpecialCompetitionEventType SpecialType() const { return _specialType; }
    // Matches Ended alone. A season that has moved on to EndRewardCollected is over too, yet gives
    // false here.
    [[nodiscard]] bool IsEnded() const { return Status() == GameEventStatus::Ended; }
    // A launch time of 0 stands for a season not launched yet, and a missing State gives the same
    // answer.
    [[nodiscard]] virtual bool IsLaunched() const { return State && State->EventLaunchUnixUtcTime != 0; }
    [[nodiscard]] League BestReachedLeague() const;

    // Score
    void SetScore(int score);
    void ResetScore();
    [[nodiscard]] int ScoreThatWouldBeLost() const;
    void CachePenalizablePart();
    void RestorePenalizablePart();
    void TryQualify();
    void MarkIntroDone();
    void MarkInfoShown();
    // SideMapGameEvent asks this after a score gain and, on true, submits to the leaderboard at
    // once without waiting for the player.
    [[nodiscard]] bool ShouldAutoSubmit() const;
    [[nodiscard]] CompetitionEventAvailableAction GetCurrentAction() const;

    // Zones
    [[nodiscard]] bool MeInRestartZone() const;
    [[nodiscard]] bool MeInPromotionZone() const;
    [[nodiscard]] bool MeInDemotionZone() const;

    // Rewards
    [[nodiscard]] bool HasRewardForPlace(League league, int placeIndex) const;
    [[nodiscard]] std::optional<GameEventReward> GetOrderedRewardForPlace(League league, int placeIndex,
                                                                          std::vector<std::string>& ordering) const;
    [[nodiscard]] int GetPrizePlaceCount() const;
    [[nodiscard]] bool AnySpecialRewardWon() const;
    void MarkRewardCollectedIfNeeded();
    // The reference is to a member and is good only while the event lives. A container built by
    // default holds no leagues: its lookups find nothing and its place counts are 0.
    [[nodiscard]] const CompetitionRewardsContainer& Rewards() const { return _competitionRewards; }

    // Shown values
    [[nodiscard]] int GetLastScoreShownInCurrentLeague() const;
    // The value can be negative: SideMapGameEvent::DebugSetScore passes -1 after forcing a score,
    // so readers of the stored number must cope with that.
    void SetLastScoreShownInCurrentLeague(int value);
    [[nodiscard]] int GetLastRankShownInCurrentLeague() const;
    void SetLastRankShownInCurrentLeague(int value);
    [[nodiscard]] int GetLastScoreSeenFor(const std::string& uid) const;
    void SetLastScoreSeenFor(const std::string& uid, int score);

    // Remote data
    [[nodiscard]] bool ShouldUpdateRemoteData() const { return !IsWeekly(); }
    [[nodiscard]] bool IsUpdatingDataNow() const { return _updatingData; }
    [[nodiscard]] bool IsLastRemoteDataFresh() const;

    // Schedule
    void TryCompleteRelativeEvent();
    void TryProcessSpecialEvent();
    [[nodiscard]] std::string GetProjectedEndDateOfLastStarted() const;
    [[nodiscard]] std::string GetRecordedEndDateOfLastStarted() const;

    /// The hint under the leaderboard, and its argument.
    [[nodiscard]] std::string GetHintTextId(bool submitJustEnded, std::optional<std::string>& arg) const;

    /// Null when the config lacks the competition or its leaderboard.
    [[nodiscard]] CompetitionEventLeaderboard* EventLeaderboard() const { return _leaderboard.get(); }

    EventLeaderboardRows CachedOpponents;
    // Stone is also the starting value, so finding it here does not show that a league has been
    // cached.
    League CachedLeague = League::Stone;

protected:
    /// The next update fetches the leaderboard again.
    void MarkRemoteDataStale() { _lastRemoteDataUpdateTime = -1; }

private:
    // The one test behind the weekly exceptions: resources, HUD icon, automatic show, lookup and
    // remote updates. A change here moves all five together.
    [[nodiscard]] bool IsWeekly() const { return _specialType == SpecialCompetitionEventType::WeeklyLeaderboard; }
    [[nodiscard]] League CurrentLeague() const;
    [[nodiscard]] std::string EndDateFrom(DateTime start) const;

    // May be null, as the check in QualificationTarget shows, so test it before reading. The
    // config is shared and const: the event reads it and does not change it.
    std::shared_ptr<const PBConfig::CompetitionGameEventConfig> _compEventConfig;
    SpecialCompetitionEventType _specialType = SpecialCompetitionEventType::None;
    CompetitionRewardsContainer _competitionRewards;
    // Owned by the event. EventLeaderboard hands out a bare pointer, which callers must neither
    // delete nor keep after the event is gone.
    std::unique_ptr<CompetitionEventLeaderboard> _leaderboard;
    // Lives in the object and not in State, so it starts again from 0 whenever the event object is
    // built.
    int _penalizableScorePart = 0;
    // Private to this class. The flag of the same name that MayorGameEvent sets is another
    // variable, and neither follows the other.
    bool _remoteDataRequested = false;
    bool _updatingData = false;
    // A value of -1 is a marker, not a time: it holds before the first fetch, after expiry and
    // after MarkRemoteDataStale, which a side map calls when its score is touched.
    double _lastRemoteDataUpdateTime = -1;
    std::optional<OrderedMap<std::string, std::string>> _dialogueSpecialParams;
};

}  // namespace QFN
