#pragma once

#include "drive/Driver.h"
#include "support/GameFixture.h"

namespace QFN {

class IModalsManager;

/// Closes what the map shows on arrival as the player would, a tap a call: on the first of a prize's scrim, a claim, a
/// collect or a close that is on screen, and thirty frames after it. True once there is none and no pop-up shows.
bool ClearTheWay(Driver& driver, IModalsManager& modals);

/// The road a new player takes, lessons and all, played by taps alone.
class RoadFixture : public GameFixture {
protected:
    RoadFixture() { tutorialEnabled = true; }

    /// By taps alone, from wherever the game is to the map after the level. The first levels of Paris are always won;
    /// a later one, or another city's, may be lost, since each attempt deals a new board.
    void PlayLevel(std::string_view expected, bool mustWin = true);
    /// Launches the game anew on the data folder, with a new finger, and returns before its first frame.
    void Relaunch();

    std::optional<Driver> driver;
};

}  // namespace QFN
