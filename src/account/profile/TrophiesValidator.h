#pragma once

#include "saved_game/PBPlayer.h"

namespace QFN {

class TamSprigProfile;

/// Recounts a profile's trophies from the saved game, as it is made.
class TrophiesValidator {
public:
    /// Leaves a profile that has trophies alone, unless forced.
    TrophiesValidator(const PBGame::PBPlayer& playerData, TamSprigProfile& profile, bool force);

    static void CalculateTrophies(const PBGame::PBPlayer& playerDO, TamSprigProfile& profile);
    [[nodiscard]] static bool IsTradingCardLevel(const PBGame::LevelState& state);
};

}  // namespace QFN
