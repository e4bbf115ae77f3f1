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

}  // namespace QFN
