/*
 * Keeps one score record per leaderboard category, fills the records from server replies and
 * derives from them the player's rank changes and the weekly tournament's score. A loader flags
 * records as Loading, GetScores sends the command, and the reply fills only the flagged records
 * before RefreshRanks compares places and raises events. A won stage also edits the player's own
 * rows locally, without waiting for the server. Init must come first, since it creates the records
 * that the other methods read. The weekly event is not stored but looked up at each use, so
 * callers must handle null.
 */
#include "liveops/leaderboards/LeaderboardManager.h"

#include "liveops/events/EventRewards.h"
#include "liveops/events/competition/CompetitionGameEvent.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "account/profile/UserInfoExtensions.h"
#include "base/StackTrace.h"
#include "core/context/IContext.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/LeaderboardModalController.h"
#include "liveops/leaderboards/LeaderboardNotifier.h"
#include "liveops/leaderboards/WeeklyLeaderboardRewardsManager.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/commands/SocialCommands.h"
#include "social/settings/WeeklyEventCongrats.h"
#include "social/teams/ISocialManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

/// The screens after which LoadScores may fetch.
constexpr std::array LoadingInvokingScreens{ScreenType::None, ScreenType::LoadingScreen, ScreenType::LevelScreen};

// Returns a reference into the reply, which must therefore outlive it. An empty optional means
// that the reply holds no such board; a category outside these five throws.
const std::optional<RPC::Social::LeaderboardData>& GetDataFromDto(LeaderboardFilter category,
                                                                  const RPC::Social::GetLeaderboards& reply) {
    switch (category) {
        case LeaderboardFilter::TeamsWorld: return reply.LeaderboardTeamWorldData;
        case LeaderboardFilter::TeamsCountry: return reply.LeaderboardTeamCountryData;
        case LeaderboardFilter::PlayersWorld: return reply.LeaderboardWorldData;
        case LeaderboardFilter::PlayersCountry: return reply.LeaderboardCountryData;
        case LeaderboardFilter::PlayersWeekly: return reply.LeaderboardWeeklyWorldData;
    }
    throw std::out_of_range(fmt::format("category: {} is no leaderboard", ToUnderlying(category)));
}

bool IsTeamCategory(LeaderboardFilter category) {
    return category == LeaderboardFilter::TeamsWorld || category == LeaderboardFilter::TeamsCountry;
}

/// The indexes ordered by the trophies they point at, best first; equal trophies keep the order of the list.
template <class Record>
std::vector<int> OrderedIndexes(const std::vector<int>& indexes, const std::vector<Record>& pool) {
    // The range is checked first because the sort below indexes the pool directly. The exception
    // ends in the catch of GetScores, which lifts the loading flags.
    for (int index : indexes) {
        if (index < 0 || index >= static_cast<int>(pool.size()))
            throw std::out_of_range(fmt::format("Leaderboard index {} is outside its pool of {}", index, pool.size()));
    }
    std::vector<int> ordered = indexes;
    // With pool trophies 10, 30, 30 and indexes 0, 1, 2 the result is 1, 2, 0: the two equal
    // records stay in their listed order.
    std::ranges::stable_sort(ordered, std::greater{}, [&](int index) { return pool[index].Trophies; });
    return ordered;
}

bool MoreTrophies(const LeaderboardScore& left, const LeaderboardScore& right) {
    return left.Trophies > right.Trophies;
}

}  // namespace

LeaderboardManager::LeaderboardManager() : _deltas(std::make_unique<RanksDeltas>()) {}

LeaderboardManager::~LeaderboardManager() = default;

// Can be called again: it starts with empty records and deltas, and leaves one subscription to
// each signal.
void LeaderboardManager::Init(IContext& context) {
    context.Inject(_screensManager, _modalsManager, _modalsBuilder, _genericModalFactory, _accountManager,
                   _playerManager, _eventDispatcher, _networkStatus, _walletManager, _lockManager);
    _gameEventManager = context.Link<IGameEventManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _weeklyRewardsManager = context.Link<WeeklyLeaderboardRewardsManager>();
    _deltas = std::make_unique<RanksDeltas>();
    _categories.clear();
    for (LeaderboardFilter category : ActiveCategories) _categories[category] = std::make_shared<FilteredScoresData>();

    // Removing the handler before adding it keeps a repeated Init from subscribing twice, which
    // would send two fetches for each restored connection.
    _networkStatus->OnConnectionRestored.Remove(this, &LeaderboardManager::ConnectionRestoredHandler);
    _networkStatus->OnConnectionRestored.Add(this, &LeaderboardManager::ConnectionRestoredHandler);
    _socialManager = context.Link<ISocialManager>();
    if (_socialManager) {
        _socialManager->TeamChanged.Remove(this, &LeaderboardManager::ReloadTeamsData);
        _socialManager->TeamChanged.Add(this, &LeaderboardManager::ReloadTeamsData);
    }
}

// Fetching.

void LeaderboardManager::LoadScores() {
    for (const auto& [category, data] : _categories) {
        // One loading category is enough to stop the fetch, so a flag that was never lifted would
        // block this method for good. That is why both reply handlers clear the flags on failure.
        if (data->Loading) return;
    }
    if (std::ranges::find(LoadingInvokingScreens, _screensManager->GetPreviousScreenType()) ==
        LoadingInvokingScreens.end())
        return;
    // The flags must be set before the request, because the reply skips each record that is not
    // marked as loading.
    MarkAllLoading(true);
    GetScores(RPC::Social::LeaderboardCategory::LeaderboardCategoryGlobal, false);
}

void LeaderboardManager::ConnectionRestoredHandler() {
    MarkAllLoading(true);
    // Silent: the boards are refilled, but the ranks are not compared and no rank event is raised.
    GetScores(RPC::Social::LeaderboardCategory::LeaderboardCategoryGlobal, true);
}

void LeaderboardManager::ReloadTeamsData() {
    // The team records are replaced by empty ones, so the rows of the former team disappear at
    // once instead of staying until the reply. A pointer taken earlier from GetFilteredScoresData
    // does not lead to the new record.
    Fresh(LeaderboardFilter::TeamsCountry).Loading = true;
    Fresh(LeaderboardFilter::TeamsWorld).Loading = true;
    // The request covers the global boards, yet only the two team records are flagged, so the
    // player boards keep their rows when the reply comes.
    GetScores(RPC::Social::LeaderboardCategory::LeaderboardCategoryGlobal, false);
}

// With reset the old rows vanish at once; without it they stay readable until the reply replaces
// them.
void LeaderboardManager::ReloadWeeklyData(bool silentResponseHandling, bool reset) {
    if (reset)
        Fresh(LeaderboardFilter::PlayersWeekly).Loading = true;
    else
        _categories.at(LeaderboardFilter::PlayersWeekly)->Loading = true;
    GetScores(RPC::Social::LeaderboardCategory::LeaderboardCategoryWeekly, silentResponseHandling);
}

void LeaderboardManager::MarkAllLoading(bool loading) {
    for (const auto& [category, data] : _categories) data->Loading = loading;
}

// Sends one command for the wanted categories and adds the weekly one whenever the weekly event
// exists. Without that event the command carries a submitted score of 0 and an empty end date.
void LeaderboardManager::GetScores(RPC::Social::LeaderboardCategory categoryFilter, bool silentResponseHandling) {
    RPC::Social::LeaderboardCategory categories = categoryFilter;
    int submittedScore = 0;
    std::string endDate;
    if (CompetitionGameEvent* weekly = GetEventLeaderBoard()) {
        // Runs before the score and the end date are read, so that the request carries the values
        // the event holds after processing.
        weekly->TryProcessSpecialEvent();
        if (weekly->EventLeaderboard()) submittedScore = weekly->EventLeaderboard()->GetSubmittedScore();
        endDate = weekly->GetRecordedEndDateOfLastStarted();
        categories = categories | RPC::Social::LeaderboardCategory::LeaderboardCategoryWeekly;
    }
    RpcCommands::Send<GetLeaderboardsCommand>(RPC::Social::LeaderboardType::LeaderboardTypeAll, categories,
                                              submittedScore, endDate)
        .Then(this, [this, silentResponseHandling](const std::shared_ptr<GetLeaderboardsCommand>& command) {
            // Filling can throw, for instance on an index outside its pool. Catching it here lets
            // the error handler lift the loading flags, without which LoadScores would refuse to
            // fetch again.
            try {
                GetLeaderboardsCommandHandler(*command, silentResponseHandling);
            } catch (const std::exception& error) {
                GetLeaderboardsCommandErrorHandler(error);
            }
        });
}

void LeaderboardManager::GetLeaderboardsCommandHandler(const GetLeaderboardsCommand& reply, bool silentHandling) {
    // Set before the result is looked at, since an unconfirmed reply counts as a response too.
    _receivedAtLeastOneResponse = true;
    if (!reply.IsConfirmed()) {
        // An unconfirmed reply leaves the rows as they were and only ends the loading state.
        MarkAllLoading(false);
    } else {
        // A copy of the reply's data, because FillTeams may add the player's team to it.
        RPC::Social::GetLeaderboards dto = reply.Dto;
        for (LeaderboardFilter category : ActiveCategories) {
            FilteredScoresData& data = *_categories.at(category);
            // Records that were not flagged belong to no pending load and keep their rows.
            if (!data.Loading) continue;
            const std::optional<RPC::Social::LeaderboardData>& board = GetDataFromDto(category, dto);
            data.Loading = false;
            data.Clear();
            // These values are set before the rows are filled, because FillPlayers builds the
            // player's fallback row from them. Without a board that row has no trophies and place
            // 1.
            data.UserTrophies = board ? board->UserTrophies : 0;
            data.UserPosition = board ? board->UserPosition : 1;
            if (IsTeamCategory(category))
                FillTeams(category, dto);
            else
                FillPlayers(category, dto);
        }
        const std::string ownUid = _accountManager->Profile().Uid();
        // Read after the loop so that a weekly board filled just now counts. The event's score
        // then matches the player's weekly row.
        const int weeklyTrophies = _categories.at(LeaderboardFilter::PlayersWeekly)->GetTrophies(ownUid).Trophies;
        if (CompetitionGameEvent* weekly = GetEventLeaderBoard()) weekly->SetScore(weeklyTrophies);
    }
    // Also reached after an unconfirmed reply, in which case the ranks are compared using the rows
    // already held.
    if (!silentHandling) RefreshRanks();
}

// Fills a player board in one of three ways: from the board's indexes into the pool, from the
// player's own pool entry when there are no indexes, or from the local profile. The last also
// completes an indexed board that lacks the player, so a player board ends up with an own row in
// each case.
void LeaderboardManager::FillPlayers(LeaderboardFilter category, const RPC::Social::GetLeaderboards& reply) {
    FilteredScoresData& data = *_categories.at(category);
    const auto& pool = category == LeaderboardFilter::PlayersWeekly ? reply.WeeklyUsers : reply.Users;
    const std::optional<RPC::Social::LeaderboardData>& board = GetDataFromDto(category, reply);
    const std::string ownUid = MultiDevice::GetUserId();
    const std::vector<int> indexes = board ? board->Indexes : std::vector<int>{};

    if (!pool.empty() && !indexes.empty()) {
        const std::vector<int> ordered = OrderedIndexes(indexes, pool);
        bool ownFound = false;
        for (size_t place = 1; place <= ordered.size(); ++place) {
            const RPC::Social::SocialUserInfo& user = pool[ordered[place - 1]];
            const bool own = user.Uid == ownUid;
            int position = static_cast<int>(place);
            if (own) {
                // Places are counted from the order of the list, but an own row at its end may
                // really stand far lower, so there the server's place is used. As the last of 51
                // rows with a server place of 840, the player is shown at 840; as the seventh row,
                // at 7.
                if (place == ordered.size()) position = board->UserPosition;
                data.UserPosition = position;
                ownFound = true;
            }
            data.Add(ToScoreData(user, position, own));
        }
        // Without the player among the rows, control goes on to the fallback row at the end.
        if (ownFound) return;
    } else if (!pool.empty()) {
        const auto own =
            std::ranges::find(pool, ownUid, [](const auto& user) -> const std::string& { return user.Uid; });
        // A pool without indexes gives no order, so only the player's own row is shown, at place
        // 1.
        if (own != pool.end()) return data.Add(ToScoreData(*own, 1, true));
    }
    // The account's profile is always the game's own; a profile of another kind would add no row.
    data.Add(ToScoreData(ToSocialUserInfo(_accountManager->Profile(), data.UserTrophies), data.UserPosition, true));
}

// Takes the reply as non-const because it may add the player's team to the pool and its index to
// the board. A player without a team gets no own row, and without a usable board no rows at all.
void LeaderboardManager::FillTeams(LeaderboardFilter category, RPC::Social::GetLeaderboards& reply) {
    FilteredScoresData& data = *_categories.at(category);
    const std::shared_ptr<RPC::Teams::TeamData> team = _accountManager->Profile().CurrentTeam;
    std::optional<RPC::Social::LeaderboardData>& board =
        category == LeaderboardFilter::TeamsWorld ? reply.LeaderboardTeamWorldData : reply.LeaderboardTeamCountryData;

    if (!reply.Teams.empty() && board && !board->Indexes.empty()) {
        if (team && std::ranges::none_of(reply.Teams, [&](const auto& info) { return info.Uid == team->TeamUid; })) {
            reply.Teams.push_back(ToSocialTeamInfo(*team));
            // The new entry is the last in the pool: added to three teams, it has index 3. Sorting
            // comes afterwards, so the team is placed by its trophies and not at the end.
            board->Indexes.push_back(static_cast<int>(reply.Teams.size()) - 1);
        }
        const std::vector<int> ordered = OrderedIndexes(board->Indexes, reply.Teams);
        for (size_t place = 1; place <= ordered.size(); ++place) {
            const RPC::Social::SocialTeamInfo& info = reply.Teams[ordered[place - 1]];
            const bool own = team && info.Uid == team->TeamUid;
            int position = static_cast<int>(place);
            if (own) {
                // As with players, an own team in the last row takes the server's place, since the
                // list may stop long before it.
                if (place == ordered.size()) position = board->UserPosition;
                data.UserPosition = position;
            }
            data.Add(ToScoreData(info, position, own));
        }
    } else if (team) {
        // Without a usable board the player's team stands alone at place 1.
        data.Add(ToScoreData(ToSocialTeamInfo(*team), 1, true));
    }
}

void LeaderboardManager::GetLeaderboardsCommandErrorHandler(const std::exception& error) {
    // Lifts the flags of all categories, so that the next LoadScores is not blocked by the failed
    // one.
    MarkAllLoading(false);
    BDebug::LogError(LogCat::Social, "Leaderboards Loading error: {}Stack Trace: {}", error.what(),
                     CurrentStackTrace());
}

// Queries.

bool LeaderboardManager::IsTrophiesUnlocked() const {
    return !_lockManager || !_lockManager->IsLocked(TROPHIES_LOCK_ID, LockItemType::Quests);
}

bool LeaderboardManager::IsWeeklyTournamentUnlocked() const {
    return IsTrophiesUnlocked() && !_lockManager->IsLocked(WEEKLY_TOURNAMENT_LOCK_ID, LockItemType::Quests);
}

bool LeaderboardManager::HasData(LeaderboardFilter filter) const {
    const FilteredScoresData* data = Find(filter);
    return data && data->ScoresCount() > 0;
}

bool LeaderboardManager::HasValidDataInAnyCategory() const {
    return std::ranges::any_of(_categories, [](const auto& entry) {
        const FilteredScoresData& data = *entry.second;
        // A record that is still loading does not count, even if it holds rows from an earlier
        // reply.
        return !data.Loading && data.UserPosition >= 0 && data.ScoresCount() > 0;
    });
}

int LeaderboardManager::GetOwnPlayerRankPosition(LeaderboardFilter category) const {
    const FilteredScoresData* data = Find(category);
    return data ? data->UserPosition : 0;
}

FilteredScoresData* LeaderboardManager::GetFilteredScoresData(LeaderboardFilter category) {
    const auto found = _categories.find(category);
    return found == _categories.end() ? nullptr : found->second.get();
}

int LeaderboardManager::GetOtherPlayerRankPosition(LeaderboardFilter category, const std::string& userId) const {
    const FilteredScoresData* data = Find(category);
    if (!data) return -1;
    int index = -1;
    // The index is filled in by the lookup but not needed here; the row already carries its place.
    const LeaderboardScore* row = data->FindPlayerInScoresWithIndex(userId, index);
    return row ? row->Position : -1;
}

const FilteredScoresData* LeaderboardManager::Find(LeaderboardFilter category) const {
    const auto found = _categories.find(category);
    return found == _categories.end() ? nullptr : found->second.get();
}

// Puts a new empty record in place of the old one and returns it, so the caller can flag it before
// sending a request.
FilteredScoresData& LeaderboardManager::Fresh(LeaderboardFilter category) {
    return *(_categories[category] = std::make_shared<FilteredScoresData>());
}

// The player's own row.

void LeaderboardManager::OnStageWon(const TamSprigProfile& profile, bool isStartedLevelPlay) {
    int trophies = 1;
    if (CompetitionGameEvent* weekly = GetEventLeaderBoard()) {
        if (isStartedLevelPlay) weekly->DecrementFailedAttempt();
        if (weekly->Status() == GameEventStatus::Active && weekly->IsDoubleScoreStreakActive(false)) trophies = 2;
    }
    // The submit is tried only if the weekly score is at least 1 after the addition. It returns
    // true once the command is sent, not when the server has accepted it.
    const bool submitted = TryAddWeeklyTrophy(trophies) >= 1 && TrySubmitToWeeklyLeaderboard({});
    // A sent submit makes this update silent, because its reply reloads the weekly board and that
    // load refreshes the ranks. Without a submit the ranks are refreshed right here.
    UpdateLocalPlayerState({.LastLocation = profile.LastUnlockedLocationId(),
                            .HighestLevel = profile.HighestPassedLevelId(),
                            .Trophies = profile.Trophies},
                           submitted);
}

void LeaderboardManager::UpdateLocalPlayerState(const LocalPlayerUpdateData& update, bool silentHandling) {
    // A total below 1 is ignored and leaves both boards untouched.
    if (update.Trophies < 1) return;
    UpdateLocalPlayerScoreFor(LeaderboardFilter::PlayersWorld, update);
    UpdateLocalPlayerScoreFor(LeaderboardFilter::PlayersCountry, update);
    if (!silentHandling) RefreshRanks();
}

// Writes the new total into the player's row and moves the row up if it now beats others. It
// expects rows sorted by trophies, best first, and does nothing on a board without rows or without
// an own row.
void LeaderboardManager::UpdateLocalPlayerScoreFor(LeaderboardFilter category, const LocalPlayerUpdateData& update) {
    FilteredScoresData* data = GetFilteredScoresData(category);
    if (!data || data->ScoresCount() == 0) return;
    const int last = data->ScoresCount() - 1;
    int ownIndex = -1;
    int above = last;
    // Scanning from the bottom up leaves in "above" the highest row that has fewer trophies than
    // the new total. With 50, 40, 30 and an own row of 20 raised to 45, it ends at index 1, so the
    // player takes place 2.
    for (int index = last; index >= 0; --index) {
        const LeaderboardScore& row = data->At(index);
        if (row.IsOwnPlayer && ownIndex < 0) ownIndex = index;
        if (row.Trophies < update.Trophies) above = index;
    }
    if (ownIndex < 0) return;

    data->UserTrophies = update.Trophies;
    // No move when the row found is the player's own or the last one. The own row then keeps its
    // place, which may be a server place far below the length of the list.
    const bool moves = above != last && above != ownIndex;
    if (moves) data->UserPosition = above + 1;
    LeaderboardScore own = data->At(ownIndex);
    own.Trophies = update.Trophies;
    own.LastLocation = update.LastLocation;
    own.LastLevel = update.HighestLevel;
    if (moves) own.Position = above + 1;
    data->Replace(std::move(own), ownIndex);
    if (!moves) return;
    data->SortScores(MoreTrophies);
    // After a move the places are numbered again from 1, because the rows that were passed have
    // each slipped down by one.
    for (int index = 0; index < data->ScoresCount(); ++index) {
        LeaderboardScore row = data->At(index);
        row.Position = index + 1;
        data->Replace(std::move(row), index);
    }
}

void LeaderboardManager::UpdateLocalPlayerAvatar() {
    for (const auto& [category, data] : _categories) {
        const int index = data->OwnIndex();
        if (index < 0) continue;
        LeaderboardScore own = data->At(index);
        own.Avatar = _accountManager->Profile().Avatar();
        data->Replace(std::move(own), index);
    }
}

// Ranks.

void LeaderboardManager::RefreshRanks() {
    if (!_socialManager->IsSocialUnlocked()) return;
    if (!_playerManager || !_playerManager->HasPlayer()) return;
    ISocialInfo& social = _playerManager->Player().SocialInfo();
    for (LeaderboardFilter category : ActiveCategories) {
        const int position = GetOwnPlayerRankPosition(category);
        // A place of 0 or less is not stored, so the last known rank stays and is used in the
        // check below.
        if (position > 0) social.SetLastSeenRank(category, position);
        // Skips a board on which nobody stands lower than the player: having the bottom row is not
        // announced as a climb. The delta stored earlier for that category stays as it is.
        if (!IsExistAnyPlayerAboveRankPosition(category, social.GetLastSeenRank(category))) continue;
        const int delta = social.GetVisualizedSeenRankDif(category);
        _deltas->SetDelta(category, delta);
        if (delta >= 1) {
            _eventDispatcher->TriggerEvent(LeaderboardRankIncreasedEvent{
                .LeaderboardType = LeaderboardFilterExtensions::ToLeaderboardNotifierType(category)});
        }
    }
}

// "Above" refers to the number, so it means a worse place. With rows at places 1 to 10, position 4
// gives true and position 10 gives false.
bool LeaderboardManager::IsExistAnyPlayerAboveRankPosition(LeaderboardFilter category, int position) const {
    const FilteredScoresData* data = Find(category);
    return data &&
           std::ranges::any_of(data->GetScores(), [position](const auto& row) { return row.Position > position; });
}

void LeaderboardManager::ClearLastDeltas() { _deltas->SetZeros(); }

void LeaderboardManager::ClearLastSeenRanks(LeaderboardFilter filter) {
    if (_playerManager && _playerManager->HasPlayer()) {
        ISocialInfo& social = _playerManager->Player().SocialInfo();
        // The seen rank is zeroed before AssignSeenToVisualized, so that this call works from the
        // 0 and not from the old rank.
        social.SetLastSeenRank(filter, 0);
        social.AssignSeenToVisualized(filter);
    }
    // Done even without a loaded player, since the deltas are held here and not in the player's
    // data.
    _deltas->SetDelta(filter, 0);
}

// The pop-up.

void LeaderboardManager::ShowLeaderboard(LeaderboardFilter tab, ShowMode showMode, const std::string& tag) {
    if (!IsTrophiesUnlocked()) return;
    if (!_networkStatus->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    _leaderboardModal = _modalsBuilder->CreateModalView<LeaderboardModalController>(ModalsType::LeaderboardModal);
    if (!_leaderboardModal) return;
    _leaderboardModal->SetupCategory(tab);
    _leaderboardModal->ShowModal(showMode, tag);
}

bool LeaderboardManager::IsLeaderboardShown() const {
    return _modalsManager->IsShowingModal(typeid(LeaderboardModalController), true);
}

void LeaderboardManager::HideLeaderboard() {
    if (!_leaderboardModal) return;
    // The kept pointer only tells that the pop-up was created at some time, so the modals manager
    // is asked whether it is showing.
    if (_modalsManager->IsShowingModal(typeid(LeaderboardModalController), true)) _leaderboardModal->HideModal();
}

// The weekly tournament.

CompetitionGameEvent* LeaderboardManager::GetEventLeaderBoard() const {
    // An unknown uid and an event of another type both give null.
    return dynamic_cast<CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(std::string(WeeklyLbEventUid)));
}

int LeaderboardManager::WeeklyTrophiesScore() const {
    const CompetitionGameEvent* weekly = GetEventLeaderBoard();
    return weekly && weekly->EventLeaderboard() ? weekly->EventLeaderboard()->CurrentScore() : 0;
}

int LeaderboardManager::TryAddWeeklyTrophy(int trophies) {
    CompetitionGameEvent* weekly = GetEventLeaderBoard();
    if (!weekly) return 0;
    // Processed before the status is read, so that a change made here already decides whether the
    // trophies count.
    weekly->TryProcessSpecialEvent();
    // Both the status and the clock must agree that the tournament is running before trophies are
    // added.
    if (weekly->Status() != GameEventStatus::Active || !weekly->ActiveTimeNow()) {
        _lastDeltaTrophies = 0;
        return 0;
    }
    _lastDeltaTrophies = trophies;
    weekly->AddScore(trophies);
    return weekly->CurrentScore();
}

// The return value tells whether the command was sent; the callback later tells whether the server
// took the score. When nothing is sent, the callback runs before this method returns.
bool LeaderboardManager::TrySubmitToWeeklyLeaderboard(std::function<void(bool)> callback) {
    CompetitionGameEvent* weekly = GetEventLeaderBoard();
    if (!_networkStatus->IsNetworkReachable() || !weekly || !weekly->ActiveTimeNow() || !weekly->EventLeaderboard()) {
        if (callback) callback(false);
        return false;
    }
    const std::string uid = weekly->Uid();
    RpcCommands::Send<SubmitEventScoreCommand>(
        weekly->CurrentScore(), std::string(ToString(League::Fire)), std::vector<std::string>(), uid,
        weekly->EventLeaderboard()->GetSubmittedScore(), weekly->GetRecordedEndDateOfLastStarted())
        .Then(this, [this, callback](const std::shared_ptr<SubmitEventScoreCommand>& reply) {
            // The weekly board is reloaded whatever the reply says, with the old rows kept
            // meanwhile and the ranks refreshed afterwards.
            ReloadWeeklyData(false, false);
            // Only an answer that carries the player's own entry took the score; one without it, as a reply that
            // never reached the server, took nothing.
            bool succeeded = false;
            if (reply->IsSuccess() && reply->Dto.OwnDto) {
                // The event is looked up again because it may have gone while the command was
                // under way.
                CompetitionGameEvent* event = GetEventLeaderBoard();
                if (event && event->EventLeaderboard())
                    event->EventLeaderboard()->ForceUpdateSubmittedScore(reply->Dto.OwnDto->Score);
                succeeded = true;
            }
            if (!Trim(reply->Dto.ErrorMsg).empty())
                BDebug::LogError(LogCat::Social, "Error on weekly score submit: {}", reply->Dto.ErrorMsg);
            if (callback) callback(succeeded);
        });
    return true;
}

bool LeaderboardManager::HasWeeklyRewardForCurrentOwnPosition() const {
    const int position = GetOwnPlayerRankPosition(LeaderboardFilter::PlayersWeekly);
    return position >= 0 && _weeklyRewardsManager->GetRewardFor(position).has_value();
}

// Acts only on an event in the Ended state. The order matters: the reward is read, the event
// marked as collected, the payment made, and only then is the event processed and its board
// emptied.
void LeaderboardManager::EndCurrentWeeklyLeaderboard() {
    CompetitionGameEvent* weekly = GetEventLeaderBoard();
    if (!weekly || weekly->Status() != GameEventStatus::Ended) return;
    // Read before anything below changes the event or the weekly record.
    const std::optional<RewardMap> reward =
        _weeklyRewardsManager ? _weeklyRewardsManager->GetBestOwnReward() : std::nullopt;
    weekly->MarkRewardCollectedIfNeeded();
    ClearLastSeenRanks(LeaderboardFilter::PlayersWeekly);
    if (reward && RewardsUtility::IsRewardValid(*reward) && _walletManager) {
        // The rewards manager needs no check here, since a reward can only have come from it.
        const GameEventCurrencyFlowData analytics = _weeklyRewardsManager->GetWeeklyEventCurFlowData();
        // The wallet is credited before any pop-up is made, so the payment does not depend on the
        // pop-ups being created or closed.
        EarnEventReward(*_walletManager, *reward, TransactionTag::WeeklyLeaderboard, analytics);
        ShowWeeklyCongrats(*reward);
    }
    weekly->TryProcessSpecialEvent();
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(LeaderboardMadeDirty());
    // Comes last because the congratulations above still read the final place from the record that
    // this reset replaces. It is silent, so the reply does not compare ranks right after they were
    // cleared.
    ReloadWeeklyData(true, true);
}

void LeaderboardManager::ShowWeeklyCongrats(const RewardMap& reward) {
    const auto congrats =
        _modalsBuilder->CreateModalView<WeeklyEventCongratsController>(ModalsType::WeeklyEventCongrats);
    // Without the congratulations pop-up the reward is shown directly.
    if (!congrats) return ShowReward(reward);
    // The callback holds its own copy of the reward, because the reference passed in may no longer
    // be valid when the player closes the pop-up.
    congrats->Setup(true, GetOwnPlayerRankPosition(LeaderboardFilter::PlayersWeekly), LeaderboardFilter::PlayersWeekly,
                    Bind(this, [this, reward] { ShowReward(reward); }));
    // Must precede ShowModal, as it applies to the next pop-up with that tag.
    if (_modalsManager) _modalsManager->PrioritizeNextModalWithTag(ModalsTags::Social);
    congrats->ShowModal(ShowMode::Delayed, ModalsTags::Social);
}

// Only presents the reward; EndCurrentWeeklyLeaderboard has already paid it. An invalid reward
// shows nothing.
void LeaderboardManager::ShowReward(const RewardMap& reward) {
    if (!RewardsUtility::IsRewardValid(reward)) return;
    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (!popup) return;
    // Shared by all copies of the callback, so the transactions are visualised once even if it is
    // called again.
    const auto closed = std::make_shared<bool>(false);
    popup->SetupInitialParams(reward, "ANNOUNCEMENT_REWARD_TITLE", "ANNOUNCEMENT_REWARD_SUBTITLE",
                              Bind(this, [this, closed] {
                                  if (std::exchange(*closed, true) || !_uiWalletManager) return;
                                  // Uses the same tag as the payment, which is how the wallet
                                  // display finds the transactions to show.
                                  _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::WeeklyLeaderboard);
                              }));
    popup->ShowModal(ShowMode::Delayed, ModalsTags::Social);
}

}  // namespace QFN
