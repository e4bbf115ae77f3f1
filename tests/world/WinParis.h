#pragma once

#include <gtest/gtest.h>

#include "account/player/Player.h"
#include "world/cities/LocationManager.h"

namespace QFN {

/// Takes the levels `first` to `last` of Paris to a stage, as winning them does.
inline void WinParis(LocationManager& cities, Player& player, int first, int last, int stage = 1) {
    ILocation& paris = *cities.GetLocationByUid("paris");
    for (int number = first; number <= last; ++number) {
        const LevelStatePtr state = paris.GetLevelState(fmt::format("paris{}", number));
        ASSERT_TRUE(state) << number;
        const bool isNew = std::exchange(state->Stage, stage) != stage;
        state->SetStateType(LevelStateType::AvailableToPlay);
        state->FinishAllStages = stage == 3;
        cities.OnLevelPassed(state->SourceUid, isNew, 0, true);
    }
    player.RefreshTiersProgression();
}

/// Wins Paris's levels up to the fourteenth, whose win opens the teams.
inline void WinUpToTheTeams(LocationManager& cities, Player& player) {
    cities.InitStateOfLocation("paris");
    WinParis(cities, player, 1, 14);
}

/// Enters New York and wins its first level, as a saved game that has travelled on from Paris has.
inline void WinNewYorkFirst(LocationManager& cities) {
    cities.InitStateOfLocation("newyork");
    const LevelStatePtr first = cities.GetLocationByUid("newyork")->GetLevelState("newyork1");
    ASSERT_TRUE(first);
    first->Stage = 1;
    first->SetStateType(LevelStateType::AvailableToPlay);
    cities.OnLevelPassed("newyork1", true, 0, true);
}

}  // namespace QFN
