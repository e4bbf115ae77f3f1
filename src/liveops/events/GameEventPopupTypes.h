// What the event manager hands the pop-ups of the events when it opens them.
#pragma once

#include "base/Enum.h"

namespace QFN {

/// Why the pop-up of a completion event opens.
QFN_ENUM(GameEventOpeningReason, int, None, AutoOpen, ManualOpen);
/// What the generic pop-up of a competition shows.
QFN_ENUM(CompetitionEventOpeningMode, int, Qualification, Intro, Promotion, Demotion, Information);
QFN_ENUM(CompetitionInfoType, int, Main, Lottery);
QFN_ENUM(LeagueChangeMessageType, int, None, Promotion, Demotion, Restart);
/// How the leaderboard of an event was closed.
QFN_ENUM(EventLeaderboardCallbackCode, int, Default = 0, Ended = 2);

}  // namespace QFN
