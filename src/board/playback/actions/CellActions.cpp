// What grows on cells and is cleared off them, and the counters of TNT blocks and tuk-tuks.
#include "board/playback/actions/RecordAction.h"
#include "board/render/TileResourceSelector.h"
#include "core/motion/FlyAnimators.h"
#include "core/routines/Rx.h"
#include "match3/engine/Match3Settings.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;
using Proxy = PlaySimulationActionProxy;

/// Shows the cell as it is, but for a TNT counter that still waits for icons.
void ShowCell(const Proxy& proxy, Cell cell) {
    const auto icons = proxy.IconsUnderWay.find(cell.Coords);
    // Changes the by-value copy, not the grid. With 3 left in the grid and 2 icons in flight the
    // counter shows 5, then 4 and 3 as they land.
    if (icons != proxy.IconsUnderWay.end() && cell.Is(CellState::Tnt)) cell.TntCount += icons->second;
    proxy.CellController->Update(cell);
}

void ShowTukTuk(Proxy& proxy, Cell cell) {
    TileView* view = proxy.TileController->GetTileViewByCoord(cell.Coords, false);
    // An icon may land after its tile has left the cell or lost its view; there is then no counter
    // to redraw.
    if (!view || !cell.HasSpeciality(TileSpeciality::TukTuk)) return;
    // A copy, shown with the icons still on their way.
    Tile shown = *cell.Tile;
    shown.SetParam(TileParamEnum::TukTukCount,
                   shown.GetParam(TileParamEnum::TukTukCount) + proxy.IconsUnderWay[cell.Coords]);
    // The cell is a by-value parameter, so giving it the altered tile affects just this redraw.
    cell.SetTileOffBoard(shown);
    proxy.TileController->ForceUpdateCurrentState(cell, *view);
}

// The coordinates are copied into the routine, but proxy and grid are held by reference and must
// outlive both delays.
Routine Spread(Proxy& proxy, const Grid& grid, Coords coords, float delay, FxType fx, GoalType goal) {
    co_await Seconds(delay);
    proxy.FXRenderer->SpawnSpreadAnticipationEffect(coords, fx);
    co_await Seconds(Match3Settings::SpawnAnticipationDelay);
    // Reads the grid after the delays, so the cell appears as it is now, not as it was when the
    // spread began.
    ShowCell(proxy, *grid.GetCell(coords));
    proxy.GoalPanel->AddGoals(grid, *proxy.GoalsSystem, goal);
}

// The order decides when several states are set: ivy wins if the hit was on ivy, then background,
// then petal. A state with both BackOne and Petal gets a background effect. An empty result means
// that no effect is played.
std::optional<FxType> RemovalEffect(const ActionRemoveBackgroundHp& hit) {
    if (hit.IsIvyHit && HasAny(hit.State, CellState::Ivy)) return FxType::IvyDestroy;
    if (HasAny(hit.State, CellState::BackOne | CellState::BackDouble))
        return hit.BgCount == 2 ? FxType::BackgroundDoubleRemove : FxType::BackgroundRemove;
    return HasAny(hit.State, CellState::Petal) ? std::optional(FxType::PetalRemove) : std::nullopt;
}

// Plays one cell record through the overload for its type. Work handed to the proxy's Aftermath
// runs as a routine of its own that the action does not await, so such work takes what it needs as
// arguments or captures and does not touch the action.
class CellAction : public Match3ActionBase {
public:
    using Match3ActionBase::Match3ActionBase;

    void Play(const ActionSpawnInCells& spread) {
        if (!ChangeGrid()) return;
        const FxType fx =
            HasAny(spread.State, CellState::Petal) ? FxType::PetalAnticipation : FxType::GrassAnticipation;
        float delay = 0;
        // Runs from the last cell to the first, each starting one wait time after the one before.
        // Of three cells the third starts at 0, the second after one wait and the first after two.
        for (auto coords = spread.Cells.rbegin(); coords != spread.Cells.rend(); ++coords) {
            StartRoutine(_proxy.Aftermath(), Spread(_proxy, _grid, *coords, delay, fx, spread.Goal));
            delay += Match3Settings::SpawnAnticipationWaitTime;
        }
    }

    Routine Play(const ActionRemoveBackgroundHp& hit) {
        if (!ChangeGrid()) co_return;
        const std::optional<FxType> fx = RemovalEffect(hit);
        for (const Coords coords : hit.Cells) {
            ShowCell(_proxy, *_grid.GetCell(coords));
            // The cell is already redrawn at this point; without an effect its goal progress is
            // skipped as well.
            if (!fx) continue;
            _proxy.FXRenderer->SpawnSingleAnimatorEffect(coords, *fx, fx == FxType::IvyDestroy ? 1 : 4);
            if (hit.AffectedGoal != GoalType::None)
                _proxy.GoalPanel->VisualizeGoalProgressIfNeeded({hit.AffectedGoal, SourceOf(hit.Hit), coords});
        }
        const Cell& cell = *_grid.GetCell(hit.Start);
        // Judged on the grid after the change: the sound is left out just when the start cell
        // still has two or more layers of background and some ivy.
        if (cell.BackgroundCount < 2 || cell.IvyCount == 0) AudioProxy::PlaySound("BackgroundDestroy");
        if (hit.IsIvyHit) co_await Seconds(Match3Settings::IvyDestroyDelay);
    }

    void Play(const ActionRemoveCrackedState&) {
        // The cracked cells are noted before the grid changes, because those that lose the state
        // can no longer be found by it afterwards.
        BoardMask cracked;
        for (const Cell& cell : _grid.Cells()) {
            if (cell.Is(CellState::IsCracked)) cracked.Add(cell.Coords);
        }
        ChangeGrid();
        for (const Coords coords : cracked) ShowCell(_proxy, *_grid.GetCell(coords));
    }

    void Play(const ActionRemoveDestructibleWall& hit) {
        // Goal progress is shown before the grid changes and whatever ChangeGrid returns.
        for (const Coords coords : hit.GoalCoords)
            _proxy.GoalPanel->VisualizeGoalProgressIfNeeded({GoalType::DestructibleWall, SourceOf(hit.Hit), coords});
        // The check for an empty list also protects the call to front() below, where one effect
        // stands for all damaged cells.
        if (!ChangeGrid() || hit.DamagedCoords.empty()) return;
        for (const auto& damaged : hit.DamagedCoords) ShowCell(_proxy, *_grid.GetCell(damaged.Position));
        const FxType fx = hit.WallCount == 2   ? FxType::DestructibleWallDoubleRemove
                          : hit.WallCount == 3 ? FxType::DestructibleWallTripleRemove
                                               : FxType::DestructibleWallSingleRemove;
        _proxy.FXRenderer->SpawnSingleAnimatorEffect(hit.DamagedCoords.front().Position, fx, 1);
    }

    void Play(const ActionFreeUpIceBarCells& free) { ChangeCell(free.SourceCoords); }
    void Play(const ActionFreeUpMetalBarCells& free) { ChangeCell(free.SourceCoords); }
    void Play(const ActionRemoveAssistMarker& marker) { ChangeCell(marker.Start); }

    Routine Play(const ActionReduceTntCount& count) {
        const Cell* block = _grid.GetCell(count.TntCoords);
        if (!block) co_return;
        // The corners span the whole block: a 2 by 2 block at (3, 4) has its far corner at (4, 5),
        // and the icon flies to the middle, (3.5, 4.5).
        const Coords corner = count.TntCoords, farCorner = corner + Coords{block->SizeX - 1, block->SizeY - 1};

        // Tests the count before this record is applied. A block with 1 left still gets a flying
        // icon; one that already stands at 0 is removed in the other branch.
        if (block->TntCount > 0) {
            ChangeGrid();
            const auto icon = _proxy.TileResourceSelector->GetTntTargetGoalSprite(block->TntTarget, block->TntKind,
                                                                                  *_proxy.TilesResources);
            FlyIcon(TileAsset::Tnt, icon, count.SourceCoords, corner, (corner + farCorner).ToVector2() / 2.0f);
        } else {
            // The block goes once the icons of earlier hits have arrived, so that its counter shows each of their
            // steps first.
            co_await IconsArrived(corner);
            ChangeGrid();
            // Keeps the cells under the block occupied for as long as the explosion lasts; the
            // goal progress below is reported after the same time.
            Objects().CreateOccupiersOver(Timings().TntExpBusyTime, corner, farCorner, Priority);
            ShowCell(_proxy, *block);
            // Captures the proxy and a ready-made progress, not the action, so the report does not
            // depend on the action still being there.
            Rx::Invoke(_proxy.Aftermath(), Timings().TntExpBusyTime,
                       [&proxy = _proxy, progress = GoalProgress{GoalType::Tnt, SourceOf(count.Hit), corner}] {
                           proxy.GoalPanel->VisualizeGoalProgressIfNeeded(progress);
                       });
        }
        co_await Seconds(Match3Settings::TntDestroyCollectDelay);
    }

    Routine Play(const ActionReduceTukTukCount& count) {
        if (!ChangeGrid()) co_return;
        const Coords place = count.TukTukCoords;
        // A copy taken after the change, so the count is the one left by this hit and stays the
        // same across the waits below, whatever happens to the tile in the grid.
        const Tile tuktuk = *_grid.GetTile(place);
        const auto icon = _proxy.TileResourceSelector->GetTntTargetGoalSprite(
            TntTargetType::Simple, TileKinds(tuktuk.GetParam(TileParamEnum::TukTukColor)), *_proxy.TilesResources);
        FlyIcon(TileAsset::TukTuk, icon, count.SourceCoords, place, place.ToVector2());
        co_await Seconds(Match3Settings::TukTukCollectionDelay);
        // A tuk-tuk that still needs tiles is done here. The rest runs for the hit that brings the
        // count to zero.
        if (tuktuk.GetParam(TileParamEnum::TukTukCount) > 0) co_return;

        // Lets go of the source cell before waiting for the icons, so that it is not held for
        // their whole flight.
        Release(count.SourceCoords);
        co_await IconsArrived(place);
        AudioProxy::PlaySound("TukTukRev");
        co_await Seconds(Match3Settings::TukTukDestroyDelay);
    }

private:
    void ChangeCell(Coords coords) {
        if (ChangeGrid()) ShowCell(_proxy, *_grid.GetCell(coords));
    }

    [[nodiscard]] Wait IconsArrived(Coords counter) const {
        // Looking up a counter with no entry creates one at zero, which counts as all icons
        // arrived.
        return Until([this, counter] { return _proxy.IconsUnderWay[counter] == 0; });
    }

    /// To the counter in that cell, which shows one less when the icon is there.
    void FlyIcon(TileAsset collector, const Asset<Sprite>& icon, Coords source, Coords counter, Vec2 point) const {
        /// In the world's units: the flight that takes just the durations of its style.
        constexpr float NormalDistance = 250;
        const IGridController& board = *_proxy.GridController;
        const Vec2 from = board.ToDisplacedWorldPosition(source.ToVector2()),
                   to = board.ToDisplacedWorldPosition(point);
        const FlightChoice choice = _proxy.TileResourceSelector->GetAppearFlySettings(collector);
        // A copy, so that the scaling below does not alter the shared settings.
        GoalIconFlySettingsAsset style = *choice.settings;
        // Both parts are stretched by distance, which keeps the speed even: 500 units take twice
        // the set durations, 125 units half.
        style.DurationFirstPart *= glm::distance(from, to) / NormalDistance;
        style.DurationSecondPart *= glm::distance(from, to) / NormalDistance;

        // Links the flight to the counter: the animator fires the callback on arrival, and
        // CountIcon waits for the same cue.
        Cue arrived;
        _proxy.GoalIconFlyAnimator->Launch(style.ToSettingsData(choice.fx, &board, *_proxy.TileResourceSelector,
                                                                *_proxy.RendererContainers, icon, std::nullopt,
                                                                arrived.Callback(), from, to));
        StartRoutine(_proxy.Aftermath(), CountIcon(_proxy, *_grid.GetCell(counter), collector, arrived));
    }

    // Static, because it runs in the Aftermath and must not rely on the action. The cell is a
    // reference into the grid, so the redraw at the end sees its current count.
    static Routine CountIcon(Proxy& proxy, const Cell& counter, TileAsset collector, Cue arrived) {
        const bool isTnt = collector == TileAsset::Tnt;
        // Comes before the first wait, so that redraws and IconsArrived count the icon from the
        // start of the routine.
        ++proxy.IconsUnderWay[counter.Coords];
        co_await arrived;
        const float delayBetweenNumbers = isTnt ? 0.1f : 0.05f;
        co_await Seconds(delayBetweenNumbers);
        // Must come before the redraw, which adds the icons still under way. In the other order
        // the counter would stay one step behind.
        --proxy.IconsUnderWay[counter.Coords];
        isTnt ? ShowCell(proxy, counter) : ShowTukTuk(proxy, counter);
    }
};

}  // namespace

std::unique_ptr<Match3ActionBase> MakeCellAction(const ActionSetup& setup) { return MakeActionOf<CellAction>(setup); }

}  // namespace QFN::Match3
