#pragma once

#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "engine/animation/Tween.h"
#include "match3/actions/AutoBoosterInputFactory.h"

namespace QFN {
class FallRotateAnimator;
class IEventDispatcher;
struct LevelHolder;
}  // namespace QFN

namespace QFN::Match3 {

class Cell;
class Grid;
class IGridController;
class ILevelRules;
class IMovesCounter;
class PlayedAttempt;
class M3BoardSettings;
class TileController;
class TileView;

/// On the frame after the last tile and booster of a level's opening has settled.
QFN_EVENT(TileRevealFinishedEvent);

/// Drops the tiles into their cells when a level opens, and puts boosters on the board. A service of the level. A grid
/// that it is given must last until it is done, or cancelled.
class TileRevealer : public ContextService {
public:
    /// In the board's units a second squared.
    static constexpr float FallingAccel = -3750;
    static constexpr float RowsRevealDelay = 0.075f;
    static constexpr float ShockwaveTime = 0.1125f;
    static constexpr float RotationSpeed = -625;

    void InitializeByContext(IContext& context) override;

    /// The input is locked until it is over. `revealMoveChange` moves are shown arriving at its end.
    void Reveal(const Grid& grid, int revealMoveChange);
    /// Lands every tile that is falling.
    void ForceFinishReveal();
    /// Ends the reveal without announcing it, for a board that is cleared.
    void Cancel();

    /// Places the boosters one after another, and announces those that found no cell as pending.
    Routine SettleExtraBoosters(const Grid& grid, std::vector<AutoBoostInstance> boosters, bool isLevelStart,
                                bool isSuperBoost);

    [[nodiscard]] Vec2 GetStartPos(int x, const Grid& grid) const;
    [[nodiscard]] float CalculateFallingTime(int targetY, const Grid& grid) const;

private:
    [[nodiscard]] TileView* ViewOf(const Cell* cell) const;
    void Prepare(const Grid& grid);
    Routine RevealRoutine(const Grid& grid, int revealMoveChange);
    void StartRevealFor(const Cell& cell, float fallingTime);
    void StartShockwave(const Grid& grid, Coords lastTile);
    Routine SettleEquippedBoosters(const Grid& grid);
    void ShowPlacedBooster(const Cell* cell, bool isSuperBoost);
    void AnnouncePending(std::vector<std::string> names, int turn, bool isLevelStart);
    void LockInput(bool value) const;

    RoutineHandle _reveal;
    /// The tiles that are falling, each by its node's fall animator; a tween fades each in as it leaves.
    std::vector<Ref<FallRotateAnimator>> _falls;

    Ref<IContext> _context;
    Service<IGridController> _gridController;
    Service<TileController> _tileController;
    Service<M3BoardSettings> _boardSettings;
    Service<IEventDispatcher> _eventDispatcher;
    Service<LevelHolder> _levelHolder;
    /// These are null for a board without a level's screen around it.
    Service<IMovesCounter> _turnsPanel;
    Service<PlayedAttempt> _attempt;
    Service<ILevelRules> _levelRules;
};

}  // namespace QFN::Match3
