// What the events' pop-ups ask of the screens with a map of levels, which implement these: a pop-up finds the one on
// screen among the screens' controllers.
#pragma once

#include <string>

namespace QFN {

/// The city map, to which the daily tour leads the player.
class ICityMapLevelStart {
public:
    virtual ~ICityMapLevelStart() = default;

    /// Without a life, it offers more instead.
    virtual void TryToOpenStartLevelModal(const std::string& levelUid, bool isDailyEvent, const std::string& tag) = 0;
};

/// The side map, whose next round its leaderboard offers.
class ISideMapRoundStart {
public:
    virtual ~ISideMapRoundStart() = default;

    /// The current round's pop-up, queued with that tag; or the offer of lives without one. Whether one opened.
    virtual bool TryToOpenStartRoundModal(const std::string& tag) = 0;
};

}  // namespace QFN
