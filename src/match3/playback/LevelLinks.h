// What the playback needs of the level around the board. The level's context must answer both, and a `GoalsSystem`.
#pragma once

#include <memory>
#include <optional>

#include "match3/engine/SimulationInputParams.h"
#include "match3/model/GoalType.h"
#include "match3/render/IGridController.h"

namespace QFN::Match3 {

class GoalsSystem;

/// The attempt that is being played. The game controller derives from it.
class PlayedAttempt : public IBoardInputLock {
public:
    /// The playback of a move is over.
    virtual void SimulationEnded() = 0;
    [[nodiscard]] virtual bool IsInputLocked() const = 0;

    int RemainingMoves = 0;
    bool GameEnded = false;
    /// Set by the playback, with the title.
    bool IsBonusTime = false;
    bool SimulateLoopException = false;
    /// The board as the attempt began.
    std::shared_ptr<const Grid> OriginalGrid;
    /// A simulation works on a copy, which replaces this when its result is back.
    AttemptState Attempt;
};

/// One piece that counted for a goal.
struct GoalProgress {
    GoalType Goal = GoalType::None;
    Match3::DamageSource DamageSource = Match3::DamageSource::None;
    Coords From;
    int TileId = 0;
    std::optional<int> Skin{};
    Coords CoordsOffset{};
    /// The tile's place in its match, and how many tiles of its colour were matched at once.
    int MatchIndex = -1;
    int SameTileCount = -1;
};

/// Shows the goals and the score as the playback reaches them; the `GoalsSystem` is ahead of it. The goal panel is
/// registered as this.
class IGoalDisplay {
public:
    virtual ~IGoalDisplay() = default;

    virtual void VisualizeGoalProgressIfNeeded(const GoalProgress& progress) = 0;
    virtual void OnTileCreated(const Tile& tile) = 0;
    virtual void OnTileModCreated(TileState mod) = 0;
    virtual void OnTileModRemoved(Coords coords, TileState mod, DamageSource damageSource) = 0;
    /// For a goal that appears during play.
    virtual void AddGoals(const Grid& grid, const GoalsSystem& goals, GoalType goalType) = 0;
    virtual void SetAllGoalsFinished() = 0;
    virtual void OnScoreChanged(int score) = 0;
    virtual void OnVaduScoreChanged(int score, bool shouldAnimateVadu) = 0;
};

}  // namespace QFN::Match3
