// What the mascot's coin stealing tells the event bus.
#pragma once

#include "core/events/Events.h"

namespace QFN {

/// The mascot is back: `Amount` is what the player was credited, `FactualAmount` what the server took from the victim.
struct StealSuccess : IEvent {
    int Amount = 0;
    int FactualAmount = 0;
};

/// Steals by other players were paid out of the wallet. The saved game follows at once.
struct StolenFromMe : EventSingleton<StolenFromMe> {};

/// News of steals by other players arrived that the player has not seen.
struct PendingStealsIncreased : EventSingleton<PendingStealsIncreased> {};

}  // namespace QFN
