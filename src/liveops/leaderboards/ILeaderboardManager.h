// The five global leaderboards and the weekly tournament, as the rest of the game sees them.
#pragma once

#include <functional>
#include <string>

#include "account/player/LeaderboardFilter.h"
#include "hud/ILeaderboardPages.h"
#include "liveops/leaderboards/LeaderboardScores.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

class CompetitionGameEvent;
class IContext;
class RanksDeltas;

/// What a reached level stage changed in the player's profile.
struct LocalPlayerUpdateData {
    std::string LastLocation;
    std::string HighestLevel;
    /// The new total.
    int Trophies = 0;
};

/// A global service, made at start-up and initialised with the app context. Main thread only.
class ILeaderboardManager : public ILeaderboardPages {
public:
    virtual ~ILeaderboardManager() = default;

    /// A reply to the leaderboards command has arrived, whatever its result.
    [[nodiscard]] virtual bool GotAtLeastOneResponse() const = 0;
    /// The weekly tournament's current score; 0 without it.
    [[nodiscard]] virtual int WeeklyTrophiesScore() const = 0;
    virtual void Init(IContext& context) = 0;
    /// Fetches every category, unless one is loading or the screen before this one was not a loading or level screen.
    virtual void LoadScores() = 0;
    [[nodiscard]] virtual bool IsWeeklyTournamentUnlocked() const = 0;
    [[nodiscard]] virtual bool HasData(LeaderboardFilter filter) const = 0;
    [[nodiscard]] virtual bool HasValidDataInAnyCategory() const = 0;
    /// 0 for a category without a record.
    [[nodiscard]] virtual int GetOwnPlayerRankPosition(LeaderboardFilter category) const = 0;
    /// Shared, not copied; null for a category without a record.
    [[nodiscard]] virtual FilteredScoresData* GetFilteredScoresData(LeaderboardFilter category) = 0;
    [[nodiscard]] virtual bool HasWeeklyRewardForCurrentOwnPosition() const = 0;
    /// Submits the weekly trophies; false, and the callback gets false at once, offline or outside the tournament.
    virtual bool TrySubmitToWeeklyLeaderboard(std::function<void(bool)> callback) = 0;
    /// The tournament's new score, or 0 when it is not running.
    virtual int TryAddWeeklyTrophy(int trophies) = 0;
    /// -1 when the category or the uid has no row.
    [[nodiscard]] virtual int GetOtherPlayerRankPosition(LeaderboardFilter category,
                                                         const std::string& userId) const = 0;
    /// Pays the reward of the final place of an ended tournament.
    virtual void EndCurrentWeeklyLeaderboard() = 0;
    /// The weekly tournament's event, or null.
    [[nodiscard]] virtual CompetitionGameEvent* GetEventLeaderBoard() const = 0;
    /// Moves the player's own row on the world and country boards.
    virtual void UpdateLocalPlayerState(const LocalPlayerUpdateData& localPlayerUpdateData, bool silentHandling) = 0;
    virtual void UpdateLocalPlayerAvatar() = 0;
    /// Shared.
    [[nodiscard]] virtual RanksDeltas& GetLastDeltas() = 0;
    virtual void ClearLastDeltas() = 0;
    /// The weekly trophies that the last TryAddWeeklyTrophy added; 0 when it found the tournament not running.
    [[nodiscard]] virtual int LastDeltaTrophies() const = 0;
};

}  // namespace QFN
