#pragma once

#include <functional>

namespace QFN {

/// The way into the teams, as the banners, the wheel's pop-ups and the HUD's buttons offer it: whether it is open,
/// whether the player has a team to ask, and the social pop-up. The teams implement it, and the app registers it.
class ITeamEntry {
public:
    virtual ~ITeamEntry() = default;

    [[nodiscard]] virtual bool IsInTeam() const = 0;
    /// Without a network shows the no-connection pop-up, whose close calls `onHide`; otherwise opens the social pop-up
    /// at once, and calls `onHide` when it hides.
    virtual void ShowSocialModal(std::function<void()> onHide) = 0;
    virtual void HideSocialModal() = 0;
    /// The social pop-up shows, or waits in the queue to.
    [[nodiscard]] virtual bool IsSocialModalOpen() const = 0;
    /// The lock "social" is open.
    [[nodiscard]] virtual bool IsSocialUnlocked() const = 0;
};

}  // namespace QFN
