// What a hit does to a single tile.
#include "board/playback/actions/RecordAction.h"
#include "board/render/LevelLinks.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Each record has its own Play overload. Those that change the model ask ChangeGrid first and
// leave views, goals and meters alone when it returns false; the purely visual ones never call it.
// The two routines can suspend, the others finish within the call.
class TileDamageAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    void Play(const ActionRemoveTile& removal) {
        if (!ChangeGrid()) return;
        _proxy.TileController->ReleaseTileWhenCan(removal.TileId, removal.Target);
        // The super boost is optional; without it the removal is still reported to the board
        // objects below.
        if (_proxy.SuperBoostSystem) FillSuperBoost(*_proxy.SuperBoostSystem, removal);
        Objects().NotifyTileRemoved(removal.TileId);
    }

    // The order of the checks matters. A tile that the super boost itself made is only struck off
    // its register, even at the end of the game, and earns nothing. After that a hit from EndGame
    // earns nothing either, while a removal that carries no hit still counts.
    void FillSuperBoost(ISuperBoostMeter& meter, const ActionRemoveTile& removal) const {
        if (meter.IsTileCreatedBySuperBoost(removal.TileId)) return meter.UnRegisterSuperBoostTile(removal.TileId);
        if (removal.Hit && removal.Hit->DamageSource == DamageSource::EndGame) return;
        meter.AddProgress(TileSpeciality::None, removal.Speciality, removal.Target, removal.Target,
                          _proxy.GameController->IsBonusTime() || _proxy.GameController->GameEnded());
    }

    // Works without ChangeGrid and reads the tile's kind from its cell, so the tile must still be
    // there when this plays. Simple tiles get a shrink that ends by hiding the view; for all
    // others the tweener is handed on empty.
    void Play(const ActionVisualizeTileDestroy& destroy) {
        TileView* view = ViewAt(destroy.Target);
        if (!view || _proxy.GoalsSystem->IsTileShouldSkipDestroyAnim(destroy.TileId)) return;

        const Cell& cell = *_grid.GetCell(destroy.Target);
        PreDestroyTweener shrinking;
        if (IsSimple(cell.Tile)) {
            const M3BoardSettings& settings = *_proxy.M3BoardSettings;
            const TileShrinkParams& shrink = SourceOf(destroy.Hit) == DamageSource::InputMatch
                                                 ? settings.TileShrinkParamsNormal
                                                 : settings.TileShrinkParamsAuto;
            // The cell is held for the same time as the shrink lasts, so the two must keep using
            // one value.
            Occupy(cell.Coords, shrink.Time);
            shrinking = {view->ShrinkScaleTo(shrink.Time, shrink.TargetScale, shrink.Curve),
                         Bind(view, &TileView::Hide)};
        } else if (cell.HasSpeciality(TileSpeciality::GoldenScarab)) {
            Occupy(cell.Coords, Timings().GoldenScarabDestroyBusyTime);
        } else if (cell.HasSpeciality(TileSpeciality::Toad)) {
            // The far corner is inclusive, hence the one taken off: a toad of size 2 by 2 at (3,
            // 4) covers (3, 4) to (4, 5).
            const Coords size{cell.Tile->GetParam(TileParamEnum::SizeX), cell.Tile->GetParam(TileParamEnum::SizeY)};
            Objects().CreateOccupiersOver(Timings().ToadDestroyBusyTime, cell.Coords, cell.Coords + size - Coords{1, 1},
                                          Priority);
        }
        _proxy.TileController->VisualizeTileDestruction(cell, ToAnimParams(SourceOf(destroy.Hit)),
                                                        std::move(shrinking));
    }

    void Play(const ActionRemoveHp& hit) {
        if (ChangeGrid()) _proxy.TileController->UpdateCount(*_grid.FindCellByTileId(hit.TileId));
    }

    void Play(const ActionReduceTicking& tick) {
        if (ChangeGrid()) _proxy.TileController->UpdateCount(*_grid.GetCell(tick.Start));
    }

    void Play(const ActionRemoveState& removal) {
        if (!ChangeGrid()) return;
        Refresh(removal.TileId, true);
        // The goal panel hears of the removal only when a goal is affected, whereas the view is
        // refreshed either way.
        if (removal.AffectedGoal != GoalType::None)
            _proxy.GoalPanel->OnTileModRemoved(removal.Start, removal.TargetState, SourceOf(removal.Hit));
    }

    void Play(const ActionChangeTileParam& change) {
        if (!ChangeGrid()) return;
        // The tile must still be in the grid after the change, since its cell is looked up by id.
        const Cell& cell = *_grid.FindCellByTileId(change.TileId);
        if (change.SecondCoords && cell.HasSpeciality(TileSpeciality::IceBar))
            Occupy(*change.SecondCoords, Timings().IceBarDestroyBusyTime);
        if (change.SecondCoords && cell.HasSpeciality(TileSpeciality::MetalBar))
            Occupy(*change.SecondCoords, Timings().MetalBarDestroyBusyTime);
        Refresh(change.TileId);
    }

    void Play(const ActionOpenBowling& open) {
        // ChangeGrid stands before the view in the condition, so the model changes even when there
        // is no view to animate. The view itself is looked up before that change.
        if (TileView* view = ViewOf(open.TileId); ChangeGrid() && view)
            view->AnimateLayerViews(open.Target, TileLayerViewAnims::Unapply);
    }

    void Play(const ActionShelfMug& mug) {
        Objects().CreateOccupiersOver(Timings().ShelfDestroyBusyTime, mug.ShelfCells, Priority);
    }

    Routine Play(const ActionPlaySkunkHit& hit) {
        TileView* skunk = ViewAt(hit.SkunkPos);
        if (!skunk || !hit.TargetCoords) co_return;
        Cue struck;
        skunk->TriggerSkunkHitTileAtPos(*hit.TargetCoords, struck.Callback());
        // The record ends when the skunk's view fires the callback, not after a set time.
        co_await struck;
    }

    Routine Play(const ActionPlayTileAnim& play) {
        if (!_grid.GetTile(play.Target)) co_return;
        // A missing view skips only the animation; the delay below still runs. A missing tile has
        // already ended the routine with no delay.
        if (TileView* view = ViewAt(play.Target)) view->AnimateLayerViews(play.Target, play.Anim);
        co_await Seconds(play.Delay);
    }

private:
    // Does nothing for a tile without a view. With one, the tile must still be in the grid, as its
    // current state is read from the cell that holds it.
    void Refresh(int tileId, bool logMissing = false) const {
        if (TileView* view = ViewOf(tileId, logMissing))
            _proxy.TileController->ForceUpdateCurrentState(*_grid.FindCellByTileId(tileId), *view);
    }
};

}  // namespace

std::unique_ptr<Match3ActionBase> MakeTileDamageAction(const ActionSetup& setup) {
    return MakeActionOf<TileDamageAction>(setup);
}

}  // namespace QFN::Match3
