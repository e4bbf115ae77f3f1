// The client side of a competition's server leaderboard: the player's league, the two commands and the rows that the
// event's leaderboard shows.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "account/player/GameEventStateProxy.h"
#include "core/events/Events.h"
#include "liveops/events/competition/CompetitionRewardsContainer.h"
#include "rpc/SocialMessages.h"
#include "social/ranks/LeagueExtensions.h"
#include "util/LeaderboardOrder.h"

namespace QFN {

class CompetitionGameEvent;
class IEventDispatcher;
class ILocalizationManager;
class IGlobalGameEventDataProvider;

QFN_ENUM(SpecialCompetitionEventType, int, None, WeeklyLeaderboard, Casual, SideMap);
QFN_ENUM(UnsubmittedItemState, int, Absent, Normal, Tailed);
QFN_ENUM(PlayerItemType, int, Stranger = 0, Friend = 1, OwnSubmitted = 3, OwnUnsubmitted = 4);

/// A row of an event's leaderboard; each kind names the row template that shows it.
class EventLeaderboardItemBase {
public:
    virtual ~EventLeaderboardItemBase() = default;
    [[nodiscard]] virtual int TemplateIndex() const { return -1; }
};

class PlayerEventLeaderboardItem : public EventLeaderboardItemBase {
public:
    PlayerEventLeaderboardItem() = default;
    /// From a server record; a league text that is no league name counts as Stone.
    explicit PlayerEventLeaderboardItem(const RPC::Social::PlayerEventLeaderboardDto& dto);

    [[nodiscard]] int TemplateIndex() const override { return 0; }
    /// The part of the full name before the first space.
    [[nodiscard]] std::string Name() const { return FullName.substr(0, FullName.find(' ')); }

    std::string Uid;
    std::string FullName;
    std::string AvatarUrl;
    std::string Country;
    int Score = 0;
    League League = League::Stone;
    PlayerItemType Type = PlayerItemType::Stranger;
    PlayerItemChangeAttribute ChangeAttribute = PlayerItemChangeAttribute::Same;
    int Place = -1;
    std::optional<std::string> AdditionalReward;
    std::vector<std::string> AllRewards;
    GameEventReward RewardDictionary;
    std::optional<std::string> ScoreOverride;
};

/// A border row: the score to beat and how many players the zone holds.
class EventLeaderboardBorderItem : public EventLeaderboardItemBase {
public:
    int Score = 0;
    int NumberOfPlayers = 0;
};

class FireLeagueTopBorderItem : public EventLeaderboardBorderItem {
public:
    [[nodiscard]] int TemplateIndex() const override { return 1; }
};

class PromotionZoneBorderItem : public EventLeaderboardBorderItem {
public:
    [[nodiscard]] int TemplateIndex() const override { return 3; }
};

class DemotionZoneBorderItem : public EventLeaderboardBorderItem {
public:
    [[nodiscard]] int TemplateIndex() const override { return 4; }
};

/// Where the server left rows out.
class DotsEventLeaderboardItem : public EventLeaderboardItemBase {
public:
    [[nodiscard]] int TemplateIndex() const override { return 2; }
};

using EventLeaderboardItemPtr = std::shared_ptr<EventLeaderboardItemBase>;
using EventLeaderboardRows = std::vector<EventLeaderboardItemPtr>;

struct LeaderboardAutoShowState {
    bool CanSubmit = false;
    int FriendsBehind = 0;
    int PeopleBehind = 0;
};

/// The leaderboard changed the saved game; it is saved at once.
struct LeaderboardMadeDirty : EventWithData<> {};

/// One for each competition, made with it. Rows and zones are those of the last answer of the server.
class CompetitionEventLeaderboard {
public:
    static constexpr std::string_view YOUR_NAME_LOC_KEY = "YOU_STANDART";
    static constexpr int ScoreDeltaToAutoShow = 100;
    static constexpr int NoPlace = 2147483647;

    using Ratios = OrderedMap<League, PBConfig::PromotionDemotionRatios>;
    using FetchCallback = std::function<void(const EventLeaderboardRows&, League)>;
    using SubmitCallback = std::function<void(const EventLeaderboardRows&)>;

    struct ZoneParams {
        int IndexOfFirstNeutralZonePlayer = -1;
        int IndexOfFirstDemotionZonePlayer = -1;
        bool IsInPromotionZone = false;
        bool IsInDemotionZone = false;
    };

    CompetitionEventLeaderboard(SpecialCompetitionEventType specialType, IEventDispatcher* eventDispatcher,
                                std::optional<PBConfig::CompetitionLeaderboardConfig> config,
                                const OrderedMap<std::string, PBConfig::PromotionDemotionRatios>& ratios,
                                IGlobalGameEventDataProvider& dataProvider,
                                const CompetitionRewardsContainer& rewardsContainer, CompetitionGameEvent& ownerEvent,
                                ILocalizationManager* localizationManager);

    [[nodiscard]] GameEventStateProxy::State State() const;
    [[nodiscard]] bool IsInitialized() const { return State() != nullptr; }
    [[nodiscard]] PBGame::PBCompetitiveGameEventState* CState() const;
    [[nodiscard]] int CurrentScore() const;
    [[nodiscard]] int GetSubmittedScore() const;
    void ForceUpdateSubmittedScore(int score);
    [[nodiscard]] std::vector<std::string>& WatchedUids();
    [[nodiscard]] std::string OwnUserUid() const;
    [[nodiscard]] int CurrentLeagueBaseScore() const { return 0; }
    [[nodiscard]] League CurrentLeague() const;

    void FetchItems(bool resubmitIfNeeded, FetchCallback callback);
    void SubmitScore(int score, SubmitCallback callback);
    void SubmitCurrentScore(SubmitCallback callback);

    [[nodiscard]] bool IsInPromotionZone() const;
    [[nodiscard]] bool IsInDemotionZone() const;
    [[nodiscard]] int GetIndexOfFirstNeutralZonePlayer() const;
    [[nodiscard]] int GetIndexOfFirstDemotionZonePlayer() const;
    [[nodiscard]] bool GetWasIinDemotionLastTime() const;
    void SetLastTimeDemotionZone(bool value);

    [[nodiscard]] bool IsPlayerDataLoaded() const { return _playerItems.has_value(); }
    [[nodiscard]] bool DoesOwnItemExist() const;
    [[nodiscard]] int GetOwnSubmittedPlace() const;
    [[nodiscard]] int GetTopSubmittedOwnPlace() const;
    [[nodiscard]] bool IsOwnInAnyWinningPlace() const;
    [[nodiscard]] std::optional<GameEventReward> GetOwnEndReward() const;
    [[nodiscard]] bool HasFailureReward() const;
    [[nodiscard]] bool CanGetToWinningPlace(int score) const;

    [[nodiscard]] LeaderboardAutoShowState GetAutoShowState() const;
    [[nodiscard]] bool CheckForAutoShowCondition(const LeaderboardAutoShowState& prevState) const;
    void TryForceSave();

    void GoToStartLeague();
    void PromotePlayer();
    void DemotePlayer();
    void UpdateLastPlayedLeague();

    /// Turns an answer into rows; the fetch and the submit both end here.
    EventLeaderboardRows BuildItems(const RPC::Social::EventLeaderboardFields& reply, bool ended,
                                    UnsubmittedItemState unsubmittedState);

private:
    [[nodiscard]] std::string EventUid() const;
    [[nodiscard]] RPC::Social::EventLeaderboardFields Request(int unsubmittedScore);
    /// What one answer settles: its players in order and where the zones of the league part them.
    struct Standing {
        League League = League::Stone;
        std::vector<std::shared_ptr<PlayerEventLeaderboardItem>> Players;
        int Neutral = -1;
        int DemotionStart = -1;
        int DemotionCount = 0;
        bool NoPromotion = false;
        bool NoDemotion = false;
        bool SideMap = false;
    };

    /// The answer's players of the league, the player's own row among them, in order with their places and prizes.
    [[nodiscard]] std::vector<std::shared_ptr<PlayerEventLeaderboardItem>> RankedPlayers(
        const RPC::Social::EventLeaderboardFields& reply, League league) const;
    /// The zones, and what they change in the saved game and the player's own row.
    void SettleZones(Standing& standing, const RPC::Social::EventLeaderboardFields& reply, bool ended);
    [[nodiscard]] static EventLeaderboardRows RowsWithBorders(const Standing& standing,
                                                              const RPC::Social::EventLeaderboardFields& reply);
    /// The player's score not sent yet, as a row of its own.
    void AddUnsubmitted(EventLeaderboardRows& output, UnsubmittedItemState unsubmittedState) const;
    static void MarkChanges(const EventLeaderboardRows& output);
    void SetPlaceAndRewards(PlayerEventLeaderboardItem& item, int place) const;
    [[nodiscard]] std::shared_ptr<PlayerEventLeaderboardItem> OwnProfileItem(int score) const;
    void ForgetLeague();

    SpecialCompetitionEventType _specialType;
    CompetitionGameEvent& _ownerEvent;
    std::optional<PBConfig::CompetitionLeaderboardConfig> _config;
    const CompetitionRewardsContainer& _rewardsContainer;
    Ratios _ratios;
    IGlobalGameEventDataProvider& _dataProvider;
    IEventDispatcher* _eventDispatcher = nullptr;
    ILocalizationManager* _localizationManager = nullptr;
    std::optional<std::vector<std::shared_ptr<PlayerEventLeaderboardItem>>> _playerItems;
    std::optional<ZoneParams> _zoneParams;
    mutable std::optional<League> _cachedCurrentLeague;
    bool _isDirty = false;
};

}  // namespace QFN
