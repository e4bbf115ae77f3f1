// What the out-of-moves pop-up's controller tells its view.
#pragma once

#include <string>

#include "base/Enum.h"

namespace QFN {

/// The page that the out-of-moves pop-up shows. ShowMatch3Board slides it away to let the player look at the board.
QFN_ENUM(OutOfMovesViewContentMode, int, Gains, NonCompetitiveEventLoss, CompetitiveEventLost, ShuffleLost,
         ShowMatch3Board, DoubleScoreStreakLost);

/// What giving up would cost, handed to the view with every change of page.
struct OutOfMovesViewContentData {
    int LostGameEventScore = 0;
    bool CompetitionProgressLost = false;
    bool IsDailyEventStreakLevel = false;
    bool IsRaceEventStreakLevel = false;
    int DiscoRushLostScore = 0;
    std::string EventUid;
    std::string LevelUid;
};

}  // namespace QFN
