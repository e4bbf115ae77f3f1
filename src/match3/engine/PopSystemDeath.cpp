// What a tile's death sets off, and where the animals go when their frames break.
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

/// How long the cells of a piece stay closed after it died, for the pieces that keep all their cells closed.
int BusyTimeOfPiece(TileAsset asset) {
    using enum TileAsset;
    switch (asset) {
        case Squid:
        case Bowling:
        case Bush:
        case Safe:
        case IceBar:
        case DynamiteBox:
        case GiantPinata:
        case MetalBar:
        case Shelf:
        case JellyFish:
        case GoldenScarab: return 5;
        case Toad:
        case MagicHat:
        case Gondola: return 15;
        default: return 0;
    }
}

// For sheep and monkeys, which close just the cell that held them, not a piece's covered cells.
constexpr int BusyTimeOfLeavingAnimal = 8;

/// The assist's marker goes once its planted match has nothing left to work on.
bool CanRemoveAssistMarkerOnTileDeathIn(const Tile& tile, Coords coords, const Grid& grid) {
    // The dying tile is still on the board here, so it is left out of the search; otherwise a
    // dying blocker would keep the marker in place by itself.
    return tile.Is(TileState::AutomatchProduct) && !grid.GetCellsInSquare(coords, 3).Any([&](const Cell& cell) {
        return cell.IsAnyOf(CellState::HammerTarget) || (cell.Tile && *cell.Tile != tile && cell.Tile->IsBlocker());
    });
}

bool IsNeighbourCell(const Grid& grid, Coords a, Coords b) {
    // The first position must lie on the board, since its cell is read without a test; the second
    // is used by its coordinates alone.
    return a.IsUnitDistanceFrom(b) && !grid.GetCell(a)->HasWallTo(b);
}

}  // namespace

void PopSystem::FinishOffTile(TileHit& hit, TileState removed, bool isCollected, const Pass& pass) {
    Cell& cell = hit.MainCell;
    const HitWaitParams& params = hit.Hit.Params;
    RemoveAssistMarkerIfDone(hit.Tile, cell);
    ReportRemovedFlags(cell, removed, params);
    // The colour is settled before the copy, so that the copy carries it. The copy is needed
    // because HandleTileDeath can take the tile out of the cell that hit.Tile refers to.
    DefineTileKindOnDie(hit.Tile);
    const Tile tile = hit.Tile;

    if (const int busyTime = BusyTimeOfPiece(tile.Asset); busyTime > 0) {
        for (Cell& covered : _context.Board.ReferencedCells(cell)) _context.MakeBusy(covered, busyTime);
    } else if (tile.Asset == TileAsset::Sheep || tile.Asset == TileAsset::Monkey) {
        _context.MakeBusy(cell, BusyTimeOfLeavingAnimal);
    }

    std::optional<Queue> followUps =
        HandleTileDeath(cell, hit.Hit.ImmuneTiles, hit.Hit.BusyWait, params,
                        isCollected || LeavesItsOwnWay(tile, cell.Coords, params.DamageSource, pass));
    // The death may have emptied the cell or not, so this is asked afterwards; the hit reaches the
    // layers behind only through an empty cell.
    if (!cell.Tile && tile.IsAffectingCellState(params.DamageSource, false)) {
        TryApplyCellStateHit(_context, cell, CellLayers::Background, params);
    }
    if (!followUps) return;
    // Regular boosts leave their follow-ups in the pass's queue, beside its other hits; what
    // another death sets off is applied before this method returns.
    if (IsRegularBoost(tile.Speciality)) {
        pass.CellsToDamage.Append(std::move(*followUps));
    } else {
        ApplyFollowUps(std::move(*followUps), pass);
    }
}

void PopSystem::FinishOffPlainTile(Cell& cell, Tile& tile, const Hit& hit, bool isCollected, const Pass& pass) {
    const HitWaitParams& params = hit.Params;
    RemoveAssistMarkerIfDone(tile, cell);
    DefineTileKindOnDie(tile);
    const bool skipsDestroyAnim = isCollected || LeavesItsOwnWay(tile, cell.Coords, params.DamageSource, pass);
    LogDestroyAnimation(cell, params, skipsDestroyAnim);
    PauseAfterLineHit(cell, params.DamageSource, skipsDestroyAnim);
    _context.Handler.EmplaceAction<ActionRemoveTile>(cell.Coords, tile, params);
    // Most cells hold no layer behind the tile, and the removal adds none.
    const bool passesTheHitOn = HasBackgroundLayers(cell) && tile.IsAffectingCellState(params.DamageSource, false);
    // Whether the hit passes on is worked out before this call, because `tile` is the cell's own
    // and must not be read once it is removed.
    RemoveDeadTile(cell, tile, hit.BusyWait, params);
    if (passesTheHitOn) TryApplyCellStateHit(_context, cell, CellLayers::Background, params);
}

void PopSystem::RemoveAssistMarkerIfDone(const Tile& tile, Cell& cell) {
    if (!CanRemoveAssistMarkerOnTileDeathIn(tile, cell.Coords, _context.Board)) return;
    _context.Board.RemoveState(cell, CellState::AssistMarker);
    _context.AddAction(ActionRemoveAssistMarker{cell.Coords});
}

bool PopSystem::LeavesItsOwnWay(const Tile& tile, Coords coords, DamageSource source, const Pass& pass) const {
    // The order decides: a kind that a goal still needs leaves its own way, even if an event
    // collects it too. A kind that just the event collects bursts, even where a power-up forms.
    // The remaining reasons count after these two.
    if (_context.Goals.GetLeftGoalCount(ToGoalType(tile.Kind)) > 0) return true;
    if (_context.Goals.AreBeingCollectedByGameEvent(tile.Kind)) return false;
    return tile.IsBoost() || HasAny(source, DamageSource::ForceSkipDestroyAnim) ||
           (pass.PowerUps && pass.PowerUps->HashFormationCoord(coords));
}

void PopSystem::LogDestroyAnimation(Cell& cell, const HitWaitParams& params, bool forceSkipDestroyAnim) {
    // The records are made in the log itself: each holds a copy of the hit, which a record made here and then moved
    // there would copy twice.
    IRootSimulationHandler& log = _context.Handler;
    if (!forceSkipDestroyAnim) {
        if (params.DamageSource == DamageSource::AutoMatch) {
            log.EmplaceAction<ActionNotifyNearCellAboutMatch>(cell.Coords, params);
        }
        log.EmplaceAction<ActionVisualizeTileDestroy>(cell.Coords, cell.Tile->Id, params);
    }
    // Runs when the animation is skipped as well, since the tile's fall ends either way.
    _context.StopFalling(cell);
}

void PopSystem::PauseAfterLineHit(const Cell& cell, DamageSource source, bool skipsDestroyAnim) {
    // Looks at the tile in the cell, so it has to run before RemoveDeadTile; both callers keep
    // that order.
    if (skipsDestroyAnim && HasAny(source, DamageSource::LineBreakerArrow | DamageSource::TukTuk) &&
        IsSimple(cell.Tile)) {
        _context.AddAction(ActionPauseForCoord{cell.Coords, _context.Params.Settings.PauseAfterLbHit});
    }
}

void PopSystem::RemoveDeadTile(Cell& cell, const Tile& tile, int busyTime, const HitWaitParams& params) {
    // Read before the tile leaves the cell, in case `tile` is the cell's own.
    const GoalActionRemovedTile removed(cell.Coords, tile, params.DamageSource);
    _context.Board.HardRemoveTile(cell, busyTime, params.DamageSource, params.HitSourceUid);
    _context.MainQueue.AddBusyCell(cell);
    _context.Goals.OnGoalsReceived(removed);
}

std::optional<Queue> PopSystem::HandleTileDeath(Cell& cell, const ImmuneTiles& immuneTiles, int busyTime,
                                                const HitWaitParams& params, bool forceSkipDestroyAnim) {
    const DamageSource source = params.DamageSource;
    if (source == DamageSource::EndGame) _context.AddAction(ActionEndTurnCheckpoint{});
    LogDestroyAnimation(cell, params, forceSkipDestroyAnim);
    // FireDeathEffect may clear the cell, so the records, the propeller's attack and the goals
    // below work from this copy.
    Tile tile = *cell.Tile;

    std::optional<Queue> followUps = FireDeathEffect(cell, immuneTiles, params);
    PauseAfterLineHit(cell, source, forceSkipDestroyAnim);
    _context.Handler.EmplaceAction<ActionRemoveTile>(cell.Coords, tile, params);

    if (tile.Speciality == TileSpeciality::Propeller) {
        // The many propellers of a colour bomb combination would otherwise set each other off.
        const bool noRealDamage =
            tile.Origin.CreatorType == Creator::ColorBombCombo || source == DamageSource::RemoveColorTiles;
        // FireDeathEffect has no case for propellers, so no queue is lost by this assignment. The
        // cross goes in first and the attack behind it; the cell is cleared after both have been
        // made.
        followUps = _context.PowerUps.PopSmallCross(immuneTiles, cell, noRealDamage);
        followUps->Append(_context.PowerUps.RemoveWithPropellerAttack(immuneTiles, tile.Id, cell.Coords, params, -1));
        _context.PowerUps.ClearAndBusyCell(*followUps, cell, params, Match3Settings::BusyTimeSmallCross);
    } else if (!tile.IsBoost()) {
        // The board's removal neither reads nor draws a colour.
        DefineTileKindOnDie(tile);
        RemoveDeadTile(cell, tile, busyTime, params);
    }
    return followUps;
}

std::optional<Queue> PopSystem::FireDeathEffect(Cell& cell, const ImmuneTiles& immuneTiles,
                                                const HitWaitParams& params) {
    using namespace Match3Settings;
    SpecialTileSystem& powerUps = _context.PowerUps;
    // The effect is built as an argument, before this body runs, so it is made while the tile is
    // still in the cell. Clearing the cell first would take that tile from it.
    const auto thenClear = [&](Queue effect, const OptionalHit& cause, int busyTime) {
        powerUps.ClearAndBusyCell(effect, cell, cause, busyTime);
        return effect;
    };
    switch (cell.Tile->Speciality) {
        case TileSpeciality::RowBreaker:
            // Leaves no source uid in the cell, unlike the others.
            return thenClear(powerUps.PopRowBreaker(immuneTiles, cell, params), {}, BusyTimeLineBreaker);
        case TileSpeciality::ColumnBreaker:
            return thenClear(powerUps.PopColumnBreaker(immuneTiles, cell, params), params, BusyTimeLineBreaker);
        case TileSpeciality::Bomb:
            return thenClear(powerUps.PopSquareClearer(cell, nullptr, DefaultBombRadius, params), params, BusyTimeBomb);
        case TileSpeciality::ColorBomb: {
            const TileKinds kind = _context.Board.GetTileKindWithMaxCount(true);
            // One with no colour to take still leaves its cell: the log removes it from the board that is shown.
            return thenClear(kind == TileKinds::None ? Queue() : powerUps.RemoveAllColorTiles(nullptr, cell, kind),
                             params, BusyTimeRemoveAllColorTiles);
        }
        case TileSpeciality::DynamiteBox: return powerUps.DynamiteBlastAllTiles(cell);
        // No queue, unlike an empty one, lets the callers return at once. A colour bomb with no
        // colour to take returns an empty queue instead, as its cell has been cleared all the
        // same.
        default: return std::nullopt;
    }
}

void PopSystem::KillTile(Cell& cell, const HitWaitParams& params, bool forceSkipDestroyAnim) {
    _context.Board.MutableTile(cell).MarkAsDead();
    std::optional<Queue> followUps =
        HandleTileDeath(cell, nullptr, Match3Settings::BusyTime, params, forceSkipDestroyAnim);
    if (!followUps) return;
    // Asked before the queue is moved away on the next line. Animals need handling only if hits
    // follow, since those hits may chase some out of their frames.
    const bool hitsFollow = followUps->HasCellsToDamage();
    ApplyFollowUps(std::move(*followUps), {_context.MainQueue});
    if (hitsFollow) HandleAnimals();
}

void PopSystem::DefineTileKindOnDie(Tile& tile) {
    // A kind that is already set returns here, so calling this twice in one death, as
    // FinishOffTile and HandleTileDeath do, draws one colour at most.
    if (tile.Kind != TileKinds::Undefined) return;
    tile.Kind = _context.Random.DeterministicRandomInSelf(_context.Params.UsedKinds);
    _context.Handler.OnTileKindDefined(tile.Id, tile.Kind);
}

void PopSystem::HandleAnimals() {
    // The list is emptied before the work starts, so an animal is settled once. The shuffle then
    // decides which of them has first claim to the free frames.
    std::vector<HiddenAnimal> animals = std::exchange(_hiddenAnimals, {});
    _context.Random.DeterministicShuffle(animals);

    // An animal that finds no frame of its own may leave through the others that were chased out beside it.
    const auto groupOf = [&](Coords start) {
        std::vector<Coords> group{start};
        // Repeats until a round adds nobody. With animals in a row A, B, C but listed as C, B, A,
        // starting at A: the first round adds B, as C is not beside A; the second adds C through
        // B; the third adds none and ends the loop.
        for (std::size_t known = 0; std::exchange(known, group.size()) != group.size();) {
            for (const HiddenAnimal& other : animals) {
                const auto isBeside = [&](Coords member) {
                    return IsNeighbourCell(_context.Board, other.Position, member);
                };
                if (std::ranges::count(group, other.Position) == 0 && std::ranges::any_of(group, isBeside)) {
                    group.push_back(other.Position);
                }
            }
        }
        return group;
    };

    int released = 0;
    for (const HiddenAnimal& animal : animals) {
        // The group starts with the animal's own position, so its own surroundings are tried
        // first; the search stops at the first frame that takes it.
        if (std::ranges::any_of(groupOf(animal.Position),
                                [&](Coords from) { return TryToPutAnimalInRandomCellAround(from); })) {
            continue;
        }
        // The animal's flag was removed when its tile was hit, so a frame with the same id is
        // built that carries the flag for the reaction.
        Tile frame(animal.TileId, TileAsset::Frame, {}, TileKinds::None);
        frame.State = TileState::AnimalMod;
        _context.Reactions.RegisterTileShouldReactOnDie(animal.Position, frame, {});
        _context.Goals.OnGoalsReceived(
            GoalActionSpecial(animal.Position, GoalActionType::AnimalReleased, TileKinds::Undefined));
        // Animals that found a new frame do not count. If GetLeftGoalCount answers 2, the second
        // release in this call clears the frames.
        if (++released == _context.Goals.GetLeftGoalCount(GoalType::Animal)) RemoveAllFrames(animal.Params);
    }
}

bool PopSystem::TryToPutAnimalInRandomCellAround(Coords from) {
    Coords step = DrawStraightStep(_context.Random);
    // The step turns by a quarter each time: (1, 0), (0, 1), (-1, 0), (0, -1). So the four sides
    // are tried once from a random start, and the animal's own cell comes last.
    for (int side = 0; side < 4; ++side, step = {-step.Y, step.X}) {
        if (TryToPutAnimalInCell(from + step, from)) return true;
    }
    return TryToPutAnimalInCell(from, from);
}

bool PopSystem::TryToPutAnimalInCell(Coords to, Coords from) {
    Cell* cell = _context.Board.GetCell(to);
    if (!cell || (to != from && cell->HasWallTo(from))) return false;
    // A frame holds one animal at most, so one that already has the flag is refused.
    if (!cell->HasSpeciality(TileSpeciality::Frame) || cell->Tile->Is(TileState::AnimalMod)) return false;
    _context.Board.MutableTile(*cell).Add(TileState::AnimalMod);
    _context.AddAction(ActionAddModifier{to, from, cell->Tile->Id, TileState::AnimalMod});
    return true;
}

void PopSystem::RemoveAllFrames(const HitWaitParams& params) {
    for (Cell& cell : _context.Board.Cells()) {
        if (!cell.HasSpeciality(TileSpeciality::Frame)) continue;
        ChangeParams(cell, {{TileParamEnum::AdjacentHp, 0}}, params);
        // A frame has no death effect, so KillTile returns without calling HandleAnimals, and this
        // loop, itself run from there, does not start it again. Frames that still hold an animal
        // go too.
        KillTile(cell, params, false);
    }
}

}  // namespace QFN::Match3
