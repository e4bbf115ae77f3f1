// Tiles and modifiers that come onto the board.
#include "board/playback/actions/RecordAction.h"
#include "board/render/TileResourceSelector.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/motion/FlyAnimators.h"
#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

/// Empty for what is no power-up.
std::string_view FormationSound(TileSpeciality speciality) {
    // The names are string literals, so the returned views stay valid after the call.
    switch (speciality) {
        case TileSpeciality::RowBreaker: return "HorLinebreakerFormation";
        case TileSpeciality::ColumnBreaker: return "VerLinebreakerFormation";
        case TileSpeciality::Bomb:
        case TileSpeciality::Propeller: return "BombFormation";
        case TileSpeciality::ColorBomb: return "ColorBombFormation";
        default: return {};
    }
}

// Brings new tiles and modifiers into the grid first and then shows them, since views are made and
// updated from the grid's own tile. Where a grid change reports false, the record shows nothing
// and counts toward no goal. Plain spawns are set at rest in their cell, a spawner's tile fades in
// from above, and a tile born from another one flies to its cell while a marker keeps that cell
// occupied.
class SpawnAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    void Play(const ActionSpawn& spawn) {
        if (!ChangeGrid()) return;
        TileView& view = ShowAtRest(spawn.NewTile.Id, true);
        view.TriggerFormationIntroAnimation();

        const std::string_view sound = FormationSound(spawn.NewTile.Speciality);
        // A tile that is no power-up ends with its intro animation, without haptic or special
        // container.
        if (sound.empty()) return;
        AudioProxy::PlaySound(sound);
        _proxy.Vibrations->PlayHaptic(ImpactPreset::MediumImpact);
        view.MoveToBoostFormationContainerForIntro();
    }

    bool CanPlay(const ActionSpawnFromSpawner& spawn) const {
        TileTickPlayer& traffic = *_proxy.TileTickPlayer;
        // TryMoveTo comes last, so the move is attempted only when the cell can accept the tile,
        // nobody occupies or is leaving it and no future target locks stand in the way.
        return _grid.GetCell(spawn.Spawner)->CanAcceptTile() && !traffic.Occupied(spawn.Spawner, spawn.NewTile.Id) &&
               !traffic.IsBeingLeft(spawn.Spawner) && !Objects().AreThereFutureTargetLocks(spawn.Spawner, Priority) &&
               traffic.TryMoveTo(spawn.NewTile.Id, spawn.Spawner);
    }

    Routine Play(const ActionSpawnFromSpawner& spawn) {
        if (!ChangeGrid()) co_return;
        const Ref<TileView> view = &_proxy.TileController->GetOrCreateTileView(*_grid.GetTile(spawn.Spawner));
        // The fade runs between two heights in the same column: for a spawner at (3,8) and a
        // FadeInHeight of 1, from (3,9) down to (3,8).
        const Vec2 centre = spawn.Spawner.ToVector2(), above = centre + Vec2(0, TileMotionController::FadeInHeight);
        view->ActivateFadeIn(above.y, centre.y);
        // Placed above the cell after the fade-in is set up, so that the following fall brings the
        // tile in from there.
        view->TileMotionController().SetPosAndFreeze(above);
        _proxy.TilesFeedbackNotificationsHandler.RegisterTileHasEnteredCell(spawn.Spawner);
        // The fall that brings it in comes next on this cell.
        ReleaseAll();
        co_await While([&] { return view->FadeInModeActive(); });
        // The lock stays until the fade-in is over, although the cells themselves were released
        // before it.
        Objects().RemoveFutureTargetLock(spawn.Spawner, spawn.NewTile.Id);
    }

    void Play(const ActionAddTile& add) {
        if (!ChangeGrid()) return;
        ShowAtRest(add.NewTile.Id, false);
        _proxy.GoalPanel->OnTileCreated(add.NewTile);
    }

    void Play(const ActionAddModifier& add) {
        // Only reported; an empty modifier still goes through the steps below.
        if (add.Mod == TileState::None)
            BDebug::LogError(LogCat::Match3, "Trying to add empty mod to tile at {}", add.Target);
        if (!ChangeGrid()) return;
        // Comes after the check, so a modifier that did not get into the grid is not added to the
        // goals.
        _proxy.GoalPanel->OnTileModCreated(add.Mod);
        ShowAtRest(add.TileId, false);
    }

    static WaitCondition WaitFor(const ActionSpawnTileFromAnotherTile& spawn) {
        // Waits for the source tile and passes no hit, since the new tile has no rest of its own
        // to wait for yet.
        return ActionWaitConditionFactory::Create({}, spawn.SourceTileId);
    }

    Routine Play(const ActionSpawnTileFromAnotherTile& spawn) {
        const int tileId = spawn.NewTile.Id;
        // Asked again until the cell can be taken. The grid must not change before that, or the
        // new tile would enter a cell still in use.
        co_await Until([&] { return Objects().TryMoveToCell(tileId, spawn.End); });
        ChangeGrid();
        Objects().RemoveFutureTargetLock(spawn.End, tileId);
        // Takes over from the lock just removed and keeps the cell closed for the length of the
        // flight, however long it is.
        Occupy(spawn.End, BoardMarker::UntilDeleted);
        // Lists the tile as still on its way. The entry has to be erased after the landing, under
        // the same id.
        _proxy.TilesUnderLongSpawningAnimation[tileId] = spawn.End;
        _proxy.FXRenderer->SpawnAnticipationEffect(spawn.End);
        // When the tile appears in its source's own cell, that cell stays held until the end.
        if (spawn.Start != spawn.End) Release(spawn.Start);

        Cue landed;
        LaunchFlight(spawn, landed.Callback());
        co_await landed;
        // Deletes by priority, so all markers made under this action go together, including the
        // one on End.
        Objects().DeleteObjects([this](const BoardMarker& marker) { return marker.Priority == Priority; });
        _proxy.TilesUnderLongSpawningAnimation.erase(tileId);
    }

private:
    TileView& ShowAtRest(int tileId, bool force) const {
        // The tile must already be in the grid, so callers change the grid first or pass the id of
        // a tile that stands there.
        const Cell& cell = *_grid.FindCellByTileId(tileId);
        TileView& view = _proxy.TileController->GetOrCreateTileView(*cell.Tile);
        view.UpdateView(&cell, *cell.Tile, cell.Coords, force);
        // Stops any motion left in the view and sets it exactly on its cell.
        view.TileMotionController().SetPosAndFreeze(cell.Coords.ToVector2());
        return view;
    }

    void LaunchFlight(const ActionSpawnTileFromAnotherTile& spawn, std::function<void()> onLanded) const {
        const auto [fx, style] = _proxy.TileResourceSelector->GetAppearFlySettings(spawn.NewTile.Asset);
        // Only logs; the flight is launched with these durations all the same.
        if (style->DurationFirstPart < 0 || style->DurationSecondPart < 0)
            BDebug::LogError(LogCat::Match3, "Goal fly duration has negative value! {}", fx);
        const IGridController& board = *_proxy.GridController;
        // The callback is moved into the settings, so it is handed over once and must not be used
        // afterwards. It is what ends the wait in Play.
        _proxy.GoalIconFlyAnimator->Launch(
            style->ToSettingsData(fx, &board, *_proxy.TileResourceSelector, *_proxy.RendererContainers, nullptr,
                                  spawn.NewTile.GetParam(TileParamEnum::Skin), std::move(onLanded),
                                  board.ToDisplacedWorldPosition(spawn.Start.ToVector2()),
                                  board.ToDisplacedWorldPosition(spawn.End.ToVector2())));
    }
};

}  // namespace

// Gives null for a record without a Play in this class.
std::unique_ptr<Match3ActionBase> MakeSpawnAction(const ActionSetup& setup) { return MakeActionOf<SpawnAction>(setup); }

}  // namespace QFN::Match3
