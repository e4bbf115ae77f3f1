// Tiles that fall, swap, sail, drive and are shuffled.
#include "board/playback/actions/RecordAction.h"
#include "board/render/TileResourceSelector.h"
#include "log/BDebug.h"
#include "util/PathFactory.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Plays each record that moves tiles, either by changing the grid, by animating views, or by both
// in that order. A record's Play is started once its wait condition and its CanPlay allow it;
// routines then suspend until a callback reports the landing. Views are looked up through the tile
// id or the cell, and a tile whose view is already destroyed must not block the playback. Swaps
// and shuffles share Fly and the counter _movesLeft, which tells them when the last of their tiles
// has landed.
class MovementAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    static WaitCondition WaitFor(const ActionPerformTileMovement& fall) {
        return ActionWaitConditionFactory::Create({}, fall.TileId);
    }
    // A destroyed tile passes as well, because Play still has to take away the lock that waits for
    // this tile in its settle cell.
    bool CanPlay(const ActionPerformTileMovement& fall) const { return HasSpawned(fall.TileId); }

    Routine Play(const ActionPerformTileMovement& fall) {
        // Comes before the check of the settle cell, so the cells held by this action are let go
        // even when the record is rejected.
        ReleaseAll();
        if (!fall.SettleCoords) {
            BDebug::LogError(LogCat::General, "Settle coord is not specified for tile movement startCoord={} tile={}",
                             fall.StartCoords, fall.TileId);
            co_return;
        }
        if (TileView* view = ViewOf(fall.TileId)) {
            Cue settled;
            view->TileMotionController().MakeFreeFallToTarget(fall.Path, fall.Teleportations, *fall.SettleCoords,
                                                              fall.TileId, settled.Callback());
            co_await settled;
        } else if (!_proxy.TileController->IsTileViewDestroyed(fall.TileId)) {
            // Only a view that is missing without having been destroyed is reported. In both cases
            // the routine goes on to the lock below.
            BDebug::LogError(LogCat::Match3, "Tile is null in ActionPerformTileMovement but not destroyed");
        }
        // Done after the landing, not at launch, so the lock covers the whole fall. It is removed
        // for this tile id only.
        Objects().RemoveFutureTargetLock(*fall.SettleCoords, fall.TileId);
    }

    bool CanPlay(const ActionMove& move) const {
        // Nothing is left to check for a destroyed tile, and asking for its view would keep the
        // move waiting forever.
        if (_proxy.TileController->IsTileViewDestroyed(move.TileId)) return true;
        const Tile* tile = _grid.GetTile(move.Start);
        // The tile must still stand in Start under the same id, so a move cannot pick up another
        // tile that came there first. End has to name a cell of the grid, as it is dereferenced
        // directly.
        return tile && tile->Id == move.TileId && _grid.GetCell(move.End)->CanAcceptTile() && ViewOf(move.TileId);
    }
    // Changes the model only; the view travels with ActionPerformTileMovement.
    void Play(const ActionMove&) { ChangeGrid(); }

    Routine Play(const ActionSwapElegant& swap) {
        constexpr float DURATION = 2;
        HoldPlayback();
        for (const auto& [from, to] : {std::pair(swap.Second, swap.First), std::pair(swap.First, swap.Second)}) {
            TileView* view = ViewAt(to, true);
            // A missing view is never counted in _movesLeft, so the wait below depends only on
            // tiles that really fly.
            if (!view) continue;
            Fly(*view, to, DURATION, PathFactory::GetCircPath(LocalPosition(from), LocalPosition(to), 1), {}, 360);
            _proxy.FXRenderer->SpawnWindLeaves(*view);
        }
        AudioProxy::PlaySound("WindSwap");
        co_await Until([this] { return _movesLeft == 0; });
    }

    // A shuffle starts from resting tiles only, since Play takes each view's current coords as the
    // start of its path.
    bool CanPlay(const ActionShuffle&) const { return _proxy.TileTickPlayer->AllFrozen(); }

    Routine Play(const ActionShuffle& shuffle) {
        ChangeGrid();
        _proxy.TileController->Update(_grid, false);
        // The new grid is already applied and shown here, so a shuffle without moves ends without
        // a hold or a sound.
        if (shuffle.Moves.empty()) co_return;

        HoldPlayback();
        const ShuffleAnimationsSettings settings = _proxy.TileResourceSelector->GetShuffleAnimationSettings();
        for (const auto& [tileId, target] : shuffle.Moves) {
            TileView* view = ViewOf(tileId, true);
            // The grid already has the new layout, so the start is read from the view. A tile that
            // keeps its place is left out of the flight.
            if (!view || view->Coords() == target) continue;
            const Coords from = view->Coords();
            // The setting serves as a speed: a distance of 6 with a value of 3 gives a flight of 2
            // seconds, so longer paths take longer and tiles land at different times.
            Fly(*view, target, from.DistanceFrom(target.ToVector2()) / settings.unitsPerSound,
                PathFactory::GetTwoPointsSimplePath(LocalPosition(from), LocalPosition(target), settings.perpOffset),
                settings.animationCurve, settings.angle);
        }
        AudioProxy::PlaySound(shuffle.ByBooster ? "ShuffleBoost" : "ShuffleSimple");
        co_await Until([this] { return _movesLeft == 0; });
    }

    void Play(const ActionReplace& replace) {
        if (!ChangeGrid()) return;
        // Relies on the grid change above having put the new tile in; without that the lookup
        // would have nothing to dereference.
        const Cell& cell = *_grid.FindCellByTileId(replace.NewTile.Id);
        Objects().RemoveFutureTargetLock(replace.Start, cell.Tile->Id);
        _proxy.TileController->GetOrCreateTileView(*cell.Tile).UpdateView(&cell, *cell.Tile, cell.Coords, true);
    }

    Routine Play(const ActionPlaceBooster& booster) {
        const BoostRevealSettings& reveal = _proxy.M3BoardSettings->BoostReveal;
        const Ref<TileView> view = ViewAt(booster.CellPos);
        if (!view) co_return;
        // Hidden before the pause, or the booster would be seen at rest before its turn to appear.
        view->SetAlpha(0);
        view->TileMotionController().SetPosAndFreeze(booster.CellPos.ToVector2());
        // Staggers the boosters: with a pause of 0.2, index 0 appears at once and index 3 after
        // 0.6 seconds.
        co_await Seconds(reveal.PauseBetweenBoosts * float(booster.Index));
        view->FadeInAppear(reveal.StartScale, reveal.SingleBoostRevealTime, reveal.AlphaFadeInTime,
                           reveal.BoostRevealCurve);
    }

    // Names the tile explicitly because its id sits inside Gondola, where the deduction in
    // RecordAction does not look.
    static WaitCondition WaitFor(const ActionMoveGondola& run) {
        return ActionWaitConditionFactory::Create(run.Hit, run.Gondola.Id);
    }

    Routine Play(const ActionMoveGondola& run) {
        const Coords target = run.TargetCoords();
        // The order matters: with equal start and target the grid change is not even tried.
        if (run.StartCoords() == target || !ChangeGrid()) co_return;
        Release(run.StartCoords());

        // Read from the target, since the grid has been changed already while the view still has
        // its ride ahead.
        const Tile& gondola = *_grid.GetTile(target);
        const Ref<TileView> view = &_proxy.TileController->GetOrCreateTileView(gondola);
        Cue arrived;
        view->TriggerGondolaMovement(run.Path, run.Orientation, run.GoalCollected, gondola, run.FastSpeed,
                                     run.GoalCoords, arrived.Callback());
        co_await arrived;

        view->TileMotionController().SetPosAndFreeze(target.ToVector2());
        // Progress is shown after the arrival, so the panel does not run ahead of the ride. It
        // needs both the collected goal and a goal cell in the state FlagEnd.
        const Cell* goal = _grid.GetCell(run.GoalCoords);
        if (run.GoalCollected && goal && goal->Is(CellState::FlagEnd))
            _proxy.GoalPanel->VisualizeGoalProgressIfNeeded({GoalType::Gondola, SourceOf(run.Hit), run.GoalCoords});
    }

    void Play(const ActionMoveTornadoTiles& jumps) {
        AudioProxy::PlaySound("TornadoMove");
        // Collected before the grid changes, because afterwards the target cells hold the tiles
        // that jumped in.
        std::vector<int> eaten;
        for (const auto& [from, to] : jumps.FromToCoords) {
            if (const Tile* tile = _grid.GetTile(to); tile && from != to) eaten.push_back(tile->Id);
        }
        ChangeGrid();
        for (const int tileId : eaten) {
            // A tile may be jumped upon and jump itself. With A going from (1,1) to (2,1) and B
            // from (2,1) to (3,1), B is listed but is found again at (3,1) and stays; a tile that
            // stood at (3,1) is gone from the grid and is released.
            if (!_grid.FindCellByTileId(tileId)) _proxy.TileController->ReleaseTileWhenCan(tileId, Coords::OutOfGrid);
        }
        for (const auto& [from, to] : jumps.FromToCoords) {
            if (from == to) continue;
            _proxy.CellController->Update(*_grid.GetCell(from));
            if (TileView* view = ViewAt(to)) view->TileMotionController().SetPosAndFreeze(to.ToVector2());
        }
    }

    // No wait here, so that Play can mark the cells at once; the Hit is awaited inside it.
    static WaitCondition WaitFor(const ActionMoveTukTuk&) { return nullptr; }

    Routine Play(const ActionMoveTukTuk& drive) {
        // The whole route is marked before the Gate. Marking it later would leave these cells open
        // to other actions while the drive is pending.
        for (const Coords coords : drive.AllCoords)
            Objects().Create({MarkerKind::TukTukTarget, coords, Priority, drive.TukTukId});
        _proxy.FXRenderer->ShakeBoard(drive.Start, ShakeSettingsType::TukTuk);
        AudioProxy::PlaySound("TukTukMove");
        co_await Gate(drive.Hit);
        _proxy.TileTickPlayer->CreateTukTuk(drive.TukTukId, TileKinds(drive.TukTukColor), ToVector2(drive.Direction),
                                            drive.Start);
    }

private:
    // False only for a tile that has no view yet and was not destroyed either, which means that it
    // is still to appear.
    [[nodiscard]] bool HasSpawned(int tileId) const {
        return ViewOf(tileId) || _proxy.TileController->IsTileViewDestroyed(tileId);
    }

    [[nodiscard]] Vec2 LocalPosition(Coords coords) const { return _proxy.GridController->ToLocalPosition(coords); }

    /// Above the other tiles, turning, and to rest in the target.
    void Fly(TileView& view, Coords target, float duration, std::vector<Vec3> path, const std::optional<Curve>& curve,
             float angle) {
        // Counted before the tween is started, so that its callback always finds its own flight in
        // the counter.
        ++_movesLeft;
        view.MoveLayersOnTop();
        const Tween turn = view.TweenAddRotation(angle, duration);
        view.TweenLocalPosition(view.Coords(), target, duration, std::move(path), curve,
                                Bind(this, [this, &view, target, turn] {
                                    // The turn is stopped first, otherwise it could overwrite the
                                    // upright rotation set next.
                                    turn.Kill();
                                    view.GetNode().SetRotation(0);
                                    view.MoveLayersToBottom();
                                    view.TileMotionController().SetPosAndFreeze(target.ToVector2());
                                    // Comes last, so the waiting routine goes on only when the
                                    // tile is back in its layer and at rest.
                                    --_movesLeft;
                                }));
    }

    // Flights started by Fly that have not landed yet; zero lets a swap or a shuffle end.
    int _movesLeft = 0;
};

}  // namespace

// Gives null for a record that this class has no Play for.
std::unique_ptr<Match3ActionBase> MakeMovementAction(const ActionSetup& setup) {
    return MakeActionOf<MovementAction>(setup);
}

}  // namespace QFN::Match3
