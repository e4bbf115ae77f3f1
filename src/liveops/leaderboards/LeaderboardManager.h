// The global leaderboards of players and teams, and the weekly tournament.
#pragma once

#include <array>
#include <memory>

#include "account/profile/IStageWonListener.h"
#include "core/context/Service.h"
#include "engine/runtime/Object.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "rpc/SocialMessages.h"
#include "social/ranks/RanksDeltas.h"
#include "util/RewardsUtility.h"

namespace QFN {

class GenericModalFactory;
class GetLeaderboardsCommand;
class IAccountManager;
class IEventDispatcher;
class IGameEventManager;
class IModalsBuilder;
class IModalsManager;
class INetworkStatusObserver;
class IPlayerManager;
class IScreensManager;
class ISocialManager;
class IUIWalletManager;
class LeaderboardModalController;
class LockManager;
class WalletManager;
class WeeklyLeaderboardRewardsManager;

/// Fetches all five boards with one command, only when asked: at login, when the connection comes back, when the
/// player's team changes, and for the weekly board after each submission and after its end. Made at start-up in the
/// global context; Init once the app context is registered.
class LeaderboardManager : public Object, public ILeaderboardManager, public IStageWonListener {
public:
    using Score = LeaderboardScore;

    static constexpr std::string_view WEEKLY_TOURNAMENT_LOCK_ID = "weekly_tournament";
    static constexpr std::string_view WeeklyLbEventUid = "weeklyleaderboard";
    /// In the order in which replies are read and ranks refreshed.
    static constexpr std::array ActiveCategories{LeaderboardFilter::PlayersWeekly, LeaderboardFilter::PlayersWorld,
                                                 LeaderboardFilter::PlayersCountry, LeaderboardFilter::TeamsWorld,
                                                 LeaderboardFilter::TeamsCountry};

    LeaderboardManager();
    ~LeaderboardManager() override;

    [[nodiscard]] bool GotAtLeastOneResponse() const override { return _receivedAtLeastOneResponse; }
    [[nodiscard]] int WeeklyTrophiesScore() const override;
    void Init(IContext& context) override;
    void LoadScores() override;
    [[nodiscard]] bool IsTrophiesUnlocked() const override;
    [[nodiscard]] bool IsWeeklyTournamentUnlocked() const override;
    [[nodiscard]] bool HasData(LeaderboardFilter filter) const override;
    [[nodiscard]] bool HasValidDataInAnyCategory() const override;
    [[nodiscard]] int GetOwnPlayerRankPosition(LeaderboardFilter category) const override;
    [[nodiscard]] FilteredScoresData* GetFilteredScoresData(LeaderboardFilter category) override;
    [[nodiscard]] bool HasWeeklyRewardForCurrentOwnPosition() const override;
    bool TrySubmitToWeeklyLeaderboard(std::function<void(bool)> callback) override;
    int TryAddWeeklyTrophy(int trophies) override;
    [[nodiscard]] int GetOtherPlayerRankPosition(LeaderboardFilter category, const std::string& userId) const override;
    void EndCurrentWeeklyLeaderboard() override;
    [[nodiscard]] CompetitionGameEvent* GetEventLeaderBoard() const override;
    void UpdateLocalPlayerState(const LocalPlayerUpdateData& localPlayerUpdateData, bool silentHandling) override;
    /// A trophy for the weekly board, two in a double-score streak, and a failed attempt taken back if it was charged.
    void OnStageWon(const TamSprigProfile& profile, bool isStartedLevelPlay) override;
    void UpdateLocalPlayerAvatar() override;
    [[nodiscard]] RanksDeltas& GetLastDeltas() override { return *_deltas; }
    void ClearLastDeltas() override;
    void ShowLeaderboard(LeaderboardFilter tab, ShowMode showMode, const std::string& tag) override;
    void HideLeaderboard() override;
    [[nodiscard]] bool IsLeaderboardShown() const override;
    [[nodiscard]] int LastDeltaTrophies() const override { return _lastDeltaTrophies; }

    /// Asks for the weekly board again; with reset it starts from an empty record.
    void ReloadWeeklyData(bool silentResponseHandling, bool reset);
    /// The category's seen rank goes back to 0, and its delta with it.
    void ClearLastSeenRanks(LeaderboardFilter filter);
    /// Reads a reply into the categories that are loading. Throws on a reply that points outside its pools.
    void GetLeaderboardsCommandHandler(const GetLeaderboardsCommand& reply, bool silentHandling);

private:
    void ConnectionRestoredHandler();
    void ReloadTeamsData();
    void MarkAllLoading(bool loading);
    void GetScores(RPC::Social::LeaderboardCategory categoryFilter, bool silentResponseHandling);
    void GetLeaderboardsCommandErrorHandler(const std::exception& error);
    void FillPlayers(LeaderboardFilter category, const RPC::Social::GetLeaderboards& reply);
    void FillTeams(LeaderboardFilter category, RPC::Social::GetLeaderboards& reply);
    void UpdateLocalPlayerScoreFor(LeaderboardFilter category, const LocalPlayerUpdateData& update);
    void RefreshRanks();
    /// Whether a row of the category has a place beyond this one.
    [[nodiscard]] bool IsExistAnyPlayerAboveRankPosition(LeaderboardFilter category, int position) const;
    /// The final place first; its close shows the reward.
    void ShowWeeklyCongrats(const RewardMap& reward);
    void ShowReward(const RewardMap& reward);
    [[nodiscard]] FilteredScoresData& Fresh(LeaderboardFilter category);
    [[nodiscard]] const FilteredScoresData* Find(LeaderboardFilter category) const;

    OrderedMap<LeaderboardFilter, std::shared_ptr<FilteredScoresData>> _categories;
    bool _receivedAtLeastOneResponse = false;
    std::unique_ptr<RanksDeltas> _deltas;
    int _lastDeltaTrophies = 0;
    Ref<LeaderboardModalController> _leaderboardModal;

    Service<IScreensManager> _screensManager;
    Service<IModalsManager> _modalsManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<GenericModalFactory> _genericModalFactory;
    Service<IAccountManager> _accountManager;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<INetworkStatusObserver> _networkStatus;
    Service<IGameEventManager> _gameEventManager;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<LockManager> _lockManager;
    Service<WeeklyLeaderboardRewardsManager> _weeklyRewardsManager;
    Service<ISocialManager> _socialManager;
};

}  // namespace QFN
