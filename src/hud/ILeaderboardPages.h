#pragma once

#include <string>
#include <string_view>

#include "account/player/LeaderboardFilter.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

/// The leaderboards, as the HUD's button, the menu's row and the team chat open them. The leaderboards implement it,
/// and the app registers it.
class ILeaderboardPages {
public:
    /// The lock that opens the leaderboards, of the quests' kind.
    static constexpr std::string_view TROPHIES_LOCK_ID = "trophies";

    virtual ~ILeaderboardPages() = default;

    [[nodiscard]] virtual bool IsTrophiesUnlocked() const = 0;
    virtual void ShowLeaderboard(LeaderboardFilter tab, ShowMode showMode, const std::string& tag) = 0;
    virtual void HideLeaderboard() = 0;
    /// Whether their pop-up is shown or queued.
    [[nodiscard]] virtual bool IsLeaderboardShown() const = 0;
};

}  // namespace QFN
