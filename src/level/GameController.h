#pragma once

#include <memory>
#include <vector>

#include "account/level/LevelOutcome.h"
#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "core/events/BoosterEvents.h"
#include "engine/runtime/Promise.h"
#include "engine/scene/Component.h"
#include "level/IAllowedMoves.h"
#include "match3/actions/GameSimulation.h"

namespace QFN {
namespace Match3 {
class IM3CharacterAnimator;
}

class IEventDispatcher;
class IPlayerManager;
class Level;
class LevelAnalyticsReporter;
struct LevelHolder;

namespace Match3 {
class CommonSettings;
class GoalsSystem;
class Match3SimulationPlayer;
}  // namespace Match3

/// Runs one attempt at a level: turns each input into a move, counts the moves, locks the board, and says when the
/// attempt is over. Owned by a node of the level's screen, and registered in the level's context.
class GameController : public Component,
                       public IContextInitializable,
                       public IContextReleasable,
                       public IAllowedMoves,
                       public Match3::PlayedAttempt {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// These two throw between levels. The grid is the one that the views show.
    [[nodiscard]] QFN::Level& Level() const;
    [[nodiscard]] Match3::Grid& Grid() const;
    [[nodiscard]] bool HasLevel() const;
    void SetLevel(std::shared_ptr<QFN::Level> level);
    void Clear();

    /// No attempt runs after these two, and the board is locked.
    void RefreshForLevel();
    void ResetOnRetry() { RefreshForLevel(); }
    /// Starts an attempt. The reveal unlocks the board.
    void Run(bool instantReveal);
    /// Ends the attempt where it stands: a move that is playing is completed, and one that is being computed is
    /// dropped.
    void Stop();

    /// Resolves once the move is counted and its playback has begun. `Fail` is a move that did not happen: one that
    /// the rules refuse or cannot compute, or that came while another ran. After a swap that failed, the board stays
    /// locked until the tiles have slid back and `SimulationEnded` is called.
    Promise<Match3::SimulationResult> PlayerInput(const Match3::IPlayerInput& input);
    /// The board has come to rest.
    void SimulationEnded();
    /// Puts a power-up on a board at rest, at once. It is no move. False if the rules refuse.
    bool PlaceBooster(const Match3::IPlayerInput& input);
    /// From an input until the board rests again.
    [[nodiscard]] bool IsBoardBusy() const { return _isBoardBusy; }

    /// Nobody can unlock a board that is busy, or whose attempt is over.
    void LockInput(bool state) override;
    bool IsInputLocked() const override { return _isLockAsked || _isBoardBusy || _gameEnded; }
    void AdoptSimulation(const Match3::AttemptState& state) override { _attempt = state; }
    void StartBonusTime() override { _isBonusTime = true; }
    [[nodiscard]] bool AreTilesAllowedToSwap(Match3::Coords first, Match3::Coords second) const;
    [[nodiscard]] bool IsTileAllowedToTap(Match3::Coords coords) const;
    /// When not empty, the only cells that the player may swap or tap.
    [[nodiscard]] const std::vector<Match3::Coords>& AllowedToMoveTiles() const { return _allowedToMoveTiles; }
    void AllowOnly(std::vector<Match3::Coords> cells) override { _allowedToMoveTiles = std::move(cells); }

    /// Reopens a lost attempt. False if no moves were added, as when they went to ticking tiles instead.
    bool AddExtraMoves(int quantity);
    bool TryProlongExpiredTickingBombs(int moves);
    [[nodiscard]] LevelOutcome GetCurrentLoseOutcome() const;
    /// Since the attempt began.
    [[nodiscard]] int ShuffleCount() const;

    /// For developers. The last shows the level's board without starting an attempt.
    void DebugCompleteGoals();
    void DebugSetOneMoveLeft();
    void Refresh();

    /// Swaps and taps that cost a move in this attempt.
    [[nodiscard]] int MovesMade() const { return _movesMade; }
    [[nodiscard]] bool HasWon() const { return _hasWon; }
    /// Set by the level's controller once it has dealt with the end.
    [[nodiscard]] bool IsLevelEnded() const { return _isLevelEnded; }
    void MarkLevelEnded() { _isLevelEnded = true; }
    /// The player gives the attempt up: no move is taken any more.
    void GiveUp() { _gameEnded = true; }
    /// The attempt's generator, for the level's own draws outside a move: the assist's aim, a booster's cell.
    [[nodiscard]] Match3::RandomSystem& AttemptRandom() { return _attempt.Random; }
    /// The seed of every attempt, for a developer who must see one board again; 0 asks for a fresh one each time.
    static inline uint32_t NextSeed = 0;
    Service<Match3::CommonSettings> Settings;
    Service<Match3::GoalsSystem> GoalsSystem;

private:
    Match3::SimulationResult CountMove(const Match3::IPlayerInput& input, Match3::SimulationResult result,
                                       Match3::NetRandomGenerationValues randomState);
    void RecordMove(const Match3::IPlayerInput& input, Match3::NetRandomGenerationValues randomState);
    void OnPendingBoosterPlaced(const Match3::PlacedBooster& booster);
    void PendingAutoBoosterAdded(const PendingAutoBoosterAddedEvent& event);
    Routine AwaitPlacement(std::function<void()> then);
    void AnnounceMoves();
    void AnnounceLock();

    int _movesMade = 0;
    bool _hasWon = false;
    bool _isLevelEnded = false;
    bool _isLockAsked = true;
    bool _isBoardBusy = false;
    bool _isTickingBombExpiredOnField = false;
    bool _isShuffleFailed = false;
    Match3::PendingBoosters _pendingBoosters;
    std::vector<Match3::Coords> _allowedToMoveTiles;
    AutoBoosterCallback _boosterAddedCallback;
    /// Tells the moves of this attempt from those of one that was stopped.
    int _attemptNumber = 0;

    Service<Match3::Match3SimulationPlayer> _match3SimulationPlayer;
    Service<LevelHolder> _levelHolder;
    Service<Match3::IGridController> _gridController;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    Service<LevelAnalyticsReporter> _levelAnalyticsReporter;
    Service<Match3::IM3CharacterAnimator> _character;
};

}  // namespace QFN
