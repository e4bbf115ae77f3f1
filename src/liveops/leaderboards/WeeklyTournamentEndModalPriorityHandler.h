// Opens the weekly board on the map once the tournament has ended, for the player to see his final place and prize.
#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class ILeaderboardManager;
class ISocialManager;

class WeeklyTournamentEndModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit WeeklyTournamentEndModalPriorityHandler(IContext& context);

    /// On the map, not on its first visit of the session, with the tournament unlocked, ended and scored in.
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;
    /// The player has trophies in a tournament that has ended.
    [[nodiscard]] bool ShouldShowAnnouncement() const;
    /// The week's final board, or an error when no scores have come.
    void ShowAnnouncement();

private:
    Service<ILeaderboardManager> _leaderboardManager;
    Service<ISocialManager> _socialManager;
};

}  // namespace QFN
