// Views of one part of the saved game each. Owned by the Player whose record they point into.
#pragma once

#include "account/player/LeaderboardFilter.h"
#include "saved_game/PBPlayer.h"

namespace QFN {

/// The passport's progress for each game event. An unknown event reads as zero, and an empty uid is never stored.
class PassportInfo {
public:
    explicit PassportInfo(std::vector<PBGame::PBPassportGameEventRecord>& records) : _records(records) {}

    [[nodiscard]] std::vector<std::string> GetGameEventsWithExistingData() const;

    [[nodiscard]] int GetGameEventCompletedCount(std::string_view uid) const { return Read(uid).TotalPassedTimes(); }
    [[nodiscard]] std::vector<int> GetGameEventCompletedTimeStamps(std::string_view uid) const {
        return Read(uid).PassedTimestamps;
    }
    void IncrementGameEventCompletedCount(std::string_view uid, int timeStamp);

    [[nodiscard]] int GetLastVisitedStarIndex(std::string_view uid) const { return Read(uid).MaxVisitedStarIndex; }
    void SetLastVisitedStarIndex(std::string_view uid, int value);
    [[nodiscard]] int GetLastSeenCompletedCount(std::string_view uid) const { return Read(uid).MaxSeenProgressIndex; }
    void SetLastSeenCompletedCount(std::string_view uid, int value);
    [[nodiscard]] bool IsFullProgressRewardCollected(std::string_view uid) const {
        return Read(uid).IsFullProgressRewardCollected;
    }
    void SetFullProgressRewardCollected(std::string_view uid);

private:
    using Record = PBGame::PBPassportGameEventRecord;

    [[nodiscard]] Record* Find(std::string_view uid) const;
    [[nodiscard]] const Record& Read(std::string_view uid) const;
    /// Null for the empty uid.
    Record* FindOrAdd(std::string_view uid);

    std::vector<Record>& _records;
};

/// The player's rank on each leaderboard as last fetched (seen) and as last shown (visualized).
class SocialInfo {
public:
    explicit SocialInfo(PBGame::SocialData& data);

    [[nodiscard]] int GetLastSeenRank(LeaderboardFilter filter) const;
    void SetLastSeenRank(LeaderboardFilter filter, int value);
    /// The places gained since the rank was last shown.
    [[nodiscard]] int GetVisualizedSeenRankDif(LeaderboardFilter filter) const;
    void AssignSeenToVisualized(LeaderboardFilter filter);

    [[nodiscard]] int64_t& LastSeenInboxEventTimestamp() { return _data.LastSeenInboxEvent; }

private:
    PBGame::SocialData& _data;
};

using ISocialInfo = SocialInfo;

/// The saved state of each race.
class RaceEventStateProxy {
public:
    using State = std::shared_ptr<PBGame::PBRaceEventState>;

    explicit RaceEventStateProxy(OrderedMap<std::string, State>& states) : _states(states) {}

    [[nodiscard]] State GetEventState(std::string_view uid) const { return _states.GetOr(uid); }
    /// Null, and an error, if the race has a state already.
    State CreateEventState(std::string_view uid);
    void ReleaseEventState(std::string_view uid) { _states.erase(uid); }
    /// Keeps only the races whose uids `existing` contains.
    void ReleaseGarbageGameEventStates(const auto& existing) {
        _states.EraseIf([&](const auto& race) { return !existing.contains(race.first); });
    }

private:
    OrderedMap<std::string, State>& _states;
};

/// The likes and shares that the photo feed counts towards its gifts, and when each meter may fill again.
class POIRewardsInfo {
public:
    /// Gives the record an empty part of its own when it has none.
    explicit POIRewardsInfo(std::optional<PBGame::PBPOIRewardsData>& data) : _data(data) { Data(); }

    [[nodiscard]] int LikesTotalCount() const { return Read().LikesTotalCount; }
    [[nodiscard]] int LikesLimitCounter() const { return Read().LikesLimitCounter; }
    [[nodiscard]] int SharesTotalCount() const { return Read().SharesTotalCount; }
    [[nodiscard]] int SharesLimitCounter() const { return Read().SharesLimitCounter; }
    [[nodiscard]] int LikesRewardsReceivedCount() const { return Read().LikesRewardsReceivedCount; }
    [[nodiscard]] int SharesRewardsReceivedCount() const { return Read().SharesRewardsReceivedCount; }
    /// Server-clock Unix seconds before which new likes or shares fill no meter.
    [[nodiscard]] int& LikesCooldownEndTimestamp() { return Data().LikesCooldownEndTimestamp; }
    [[nodiscard]] int& SharesCooldownEndTimestamp() { return Data().SharesCooldownEndTimestamp; }

    void RegisterPOILike(bool incrementCounter);
    void RegisterPOIShare(bool incrementCounter);
    void RegisterPOILikeRewardReceived() { ++Data().LikesRewardsReceivedCount; }
    void RegisterPOIShareRewardReceived() { ++Data().SharesRewardsReceivedCount; }
    void ResetPOILikesLimitCounter() { Data().LikesLimitCounter = 0; }
    void ResetPOIShareLimitCounter() { Data().SharesLimitCounter = 0; }

private:
    PBGame::PBPOIRewardsData& Data();
    [[nodiscard]] const PBGame::PBPOIRewardsData& Read() const { return const_cast<POIRewardsInfo*>(this)->Data(); }

    std::optional<PBGame::PBPOIRewardsData>& _data;
};

/// The mascot's coin stealing: the hats towards the city's target, the coins held for a steal, and which steals by
/// others the player has seen and paid. The hashes are those of `StealHash`, kept in the saved game.
class StealStateProxy {
public:
    explicit StealStateProxy(PBGame::PBPlayer& record) : _record(record) {}

    [[nodiscard]] bool NarrativeDialogShown() const { return State().StealDialogueShown; }
    void SetNarrativeDialogShown() { State().StealDialogueShown = true; }

    void ActivateAndSetCoins(int coinsAmount);
    void Deactivate();
    [[nodiscard]] bool IsActivated() const { return State().Activated; }
    [[nodiscard]] bool IsActiveAndHasNonZeroScore() const { return State().Activated && State().LastWonAmount > 0; }
    [[nodiscard]] int GetLastWonAmount() const { return State().LastWonAmount; }

    [[nodiscard]] bool ScoreReached(int goal) const { return State().HatsCollected >= goal; }
    void AddScore(int scoreDelta) { State().HatsCollected += scoreDelta; }
    [[nodiscard]] int GetScore() const { return State().HatsCollected; }
    void SetScore(int score) { State().HatsCollected = score; }
    void ResetScore() { State().HatsCollected = 0; }

    void ReplaceStealHashesForShowing(const std::vector<int>& hashList) { State().LastStealNewsHashes = hashList; }
    void ReplaceStealHashesForApplying(const std::vector<int>& hashList) {
        State().LastStealNewsHashesApplied = hashList;
    }
    /// How many of the hashes the player has not been shown, or not paid for.
    [[nodiscard]] int FindNewStealHashesCountToShow(const std::vector<int>& hashList) const;
    [[nodiscard]] int FindNewStealHashesCountToApply(const std::vector<int>& hashList) const;

private:
    [[nodiscard]] PBGame::PBStealState& State() const;

    PBGame::PBPlayer& _record;
};

}  // namespace QFN
