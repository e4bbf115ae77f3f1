// The reward part of a live event: what a claim pays in each status, where it leads, and when the record may go.
#pragma once

#include <optional>
#include <vector>

#include "account/player/GameEventTypes.h"

namespace QFN {

/// The claims that an event's statuses allow and the statuses in which its record is done with. An event fills it once
/// at construction; the base's `ClaimReward`, `IsReadyToRelease` and `IsWon` read it.
class EventClaims {
public:
    /// When a record in a finished status may go.
    enum class ReleaseWhen {
        AtOnce,
        OnceWindowClosed,
        /// Kept for its claim until the schedule's next window opens, which starts a fresh run.
        OnceNextWindowOpens
    };
    struct Release {
        GameEventStatus Status = GameEventStatus::Missing;
        ReleaseWhen When = ReleaseWhen::AtOnce;
    };
    struct Claim {
        GameEventStatus From = GameEventStatus::Missing;
        GameEventStatus To = GameEventStatus::Missing;
        std::optional<GameEventReward> Reward;
        /// The manager hears of it as the claim of an accomplished event.
        bool Accomplishes = false;
    };

    void Add(Claim claim) { _claims.push_back(std::move(claim)); }
    /// A record in `status` is released at the next state step, or only once `when` holds.
    void AddRelease(GameEventStatus status, ReleaseWhen when = ReleaseWhen::AtOnce) {
        _releases.push_back({status, when});
    }
    /// The statuses in which the event counts as won.
    void WonIn(std::vector<GameEventStatus> statuses) { _won = std::move(statuses); }

    /// Null when nothing can be claimed in `status`.
    [[nodiscard]] const Claim* ClaimIn(GameEventStatus status) const;
    /// Null when a record in `status` stays.
    [[nodiscard]] const Release* ReleaseIn(GameEventStatus status) const;
    [[nodiscard]] bool IsWonIn(GameEventStatus status) const;

private:
    std::vector<Claim> _claims;
    std::vector<Release> _releases;
    std::vector<GameEventStatus> _won;
};

}  // namespace QFN
