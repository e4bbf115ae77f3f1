#pragma once

#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "level/reports/ReplayLevelSystem.h"

namespace QFN {

class GameController;
class LevelController;
class LevelStarter;

/// Plays a pasted replay again in a real level: the recorded level at its stage, from the recorded seed, with the
/// recorded boosters, and then each recorded move as the player made it. Lives on a root node of its own, since it
/// leaves the debug screen behind, and goes once the record is played or the level is left.
class DebugReplayPlayer : public Component {
public:
    static void Describe(TypeBuilder<DebugReplayPlayer>& type);

    /// Starts the level and plays its moves up to `lastMove` (counted from 0), or all of them when it is negative;
    /// after that the board is the developer's. An earlier player still running is stopped. Null if the record names
    /// no level.
    static DebugReplayPlayer* Play(const ReplayLevelSystem& record, LevelStarter& starter, int lastMove = -1);

    /// The running player, if any.
    [[nodiscard]] static DebugReplayPlayer* Current();

    [[nodiscard]] int MovesPlayed() const { return _movesPlayed; }
    [[nodiscard]] int MovesToPlay() const { return _movesToPlay; }

    /// How long the level may take to open, and a move to be taken, before the player gives up.
    static constexpr double PatienceSeconds = 60;

private:
    Routine Run();
    [[nodiscard]] static LevelController* FindPlayedLevel(const std::string& levelUid);
    /// False when the move was refused or the level went away.
    bool Send(LevelController& level, const ReplayLevelSystem::Record& move);
    void PlaceBoosters(LevelController& level, int afterMove);
    void Finish(std::string_view why);
    /// A player that a restart or a new replay ends leaves no seed behind for the attempts after it.
    void OnDestroy() override;

    ReplayLevelSystem _record;
    int _movesToPlay = 0;
    int _movesPlayed = 0;
};

}  // namespace QFN
