/*
 * Looks up an event's claim, release rule and won state by status, in lists the event fills
 * beforehand.
 */
#include "liveops/events/EventClaims.h"

namespace QFN {

// The first claim added for a status wins. The pointer leads into the vector, so a later `Add` may
// invalidate it.
const EventClaims::Claim* EventClaims::ClaimIn(GameEventStatus status) const {
    const auto claim = std::ranges::find(_claims, status, &Claim::From);
    return claim == _claims.end() ? nullptr : &*claim;
}

const EventClaims::Release* EventClaims::ReleaseIn(GameEventStatus status) const {
    const auto release = std::ranges::find(_releases, status, &Release::Status);
    return release == _releases.end() ? nullptr : &*release;
}

bool EventClaims::IsWonIn(GameEventStatus status) const { return std::ranges::find(_won, status) != _won.end(); }

}  // namespace QFN
