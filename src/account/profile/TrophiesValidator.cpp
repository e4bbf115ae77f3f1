/*
 * Sums the stages won over all cities, trading card levels left out, and stores the sum through
 * the profile's setter, which logs a drop.
 */
#include "account/profile/TrophiesValidator.h"

#include "account/level/Level.h"
#include "account/profile/TamSprigProfile.h"
#include "log/BDebug.h"

namespace QFN {

TrophiesValidator::TrophiesValidator(const PBGame::PBPlayer& playerData, TamSprigProfile& profile, bool force) {
    // 0 doubles as "not counted yet", so a player who has won nothing is counted again each time.
    if (force || profile.Trophies < 1) CalculateTrophies(playerData, profile);
}

void TrophiesValidator::CalculateTrophies(const PBGame::PBPlayer& playerDO, TamSprigProfile& profile) {
    // Without cities the old count stays, rather than falling to 0.
    if (playerDO.Locations.empty()) return BDebug::LogDebugError("Locations weren't initialized in PLayerDO");
    int trophies = 0;
    for (const auto& [uid, city] : playerDO.Locations) {
        for (const auto& level : city->LevelStates) trophies += IsTradingCardLevel(*level) ? 0 : level->StagesWon();
    }
    profile.SetTrophies(trophies);
}

bool TrophiesValidator::IsTradingCardLevel(const PBGame::LevelState& state) {
    return Level::IsTradingCardUid(state.SourceUid);
}

}  // namespace QFN
