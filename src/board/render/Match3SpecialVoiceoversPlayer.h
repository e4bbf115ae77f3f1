#pragma once

#include "base/Enum.h"
#include "core/context/IContext.h"

namespace QFN {
class IConfig;
}

namespace QFN::Match3 {

/// The names are the uids of their config records.
QFN_ENUM(M3SpecialVoiceovers, int, None, ThingsLookingUp, LevelWon, LevelWonNearLoss, BoardCleanUp, BoltBolt,
         PowerUpCombine);

/// Speaks a level's special moments, as often as their configs say. A service of the level.
class Match3SpecialVoiceoversPlayer : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void Play(M3SpecialVoiceovers voiceover);

private:
    Ref<IContext> _context;
    Service<IConfig> _config;
};

}  // namespace QFN::Match3
