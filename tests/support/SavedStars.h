// The player's progress as the tests of saving and loading follow it.
#pragma once

#include "saved_game/PBPlayer.h"

namespace QFN {

/// The stage of the first level of Paris in the saved game, made if the save has none yet, so that a test can set it.
inline int& SavedStars(PBGame::PBPlayer& player) {
    auto& city = player.Locations["paris"];
    if (!city) city = std::make_shared<PBGame::PBLocation>();
    if (city->LevelStates.empty()) city->LevelStates.push_back(std::make_shared<PBGame::LevelState>());
    return city->LevelStates.front()->Stage;
}

}  // namespace QFN
