// TNT blocks and tuk-tuks: pieces that count what is destroyed anywhere on the board and go off at zero.
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

/// The targets that one kind of piece serves.
constexpr std::pair<TntTargetType, TileAsset> TntTargets[] = {
    {TntTargetType::BoosterLineBreaker, TileAsset::RowBreaker},
    {TntTargetType::BoosterLineBreaker, TileAsset::ColumnBreaker},
    {TntTargetType::BoosterBomb, TileAsset::Bomb},
    {TntTargetType::BoosterBolt, TileAsset::ColorBomb},
    {TntTargetType::DropItem, TileAsset::DropItem},
    {TntTargetType::Litter, TileAsset::Litter},
    {TntTargetType::Pinata, TileAsset::Pinata},
    {TntTargetType::Sticker, TileAsset::Sticker},
    {TntTargetType::ColorCrate, TileAsset::ColorCrate},
    {TntTargetType::Watermelon, TileAsset::Watermelon},
    {TntTargetType::MoneyBag, TileAsset::MoneyBag},
    {TntTargetType::Egg, TileAsset::Egg},
    {TntTargetType::Bird, TileAsset::Bird},
    {TntTargetType::Sheep, TileAsset::Sheep},
    {TntTargetType::Banana, TileAsset::Banana},
    {TntTargetType::Monkey, TileAsset::Monkey},
    {TntTargetType::Hen, TileAsset::Hen},
    {TntTargetType::Chicken, TileAsset::Chicken},
    {TntTargetType::Bee, TileAsset::Bee},
    {TntTargetType::Mole, TileAsset::Mole},
    {TntTargetType::Squid, TileAsset::Squid},
    {TntTargetType::FlowerPot, TileAsset::FlowerPot},
};

// A TNT whose count has reached zero keeps its state until HandleTnTDieReaction removes it.
// Requiring a count of at least 1 keeps further deaths in between from counting it below zero and
// queuing it again.
bool IsArmedTnt(const Cell& cell) { return cell.Is(CellState::Tnt) && cell.TntCount >= 1; }

// Answers 0 both for a cell that does not collect this colour and for a tuk-tuk that is already
// full, so callers can treat the two alike. The speciality test comes first because it guards the
// access to the tile.
int TukTukCountFor(const Cell& cell, TileKinds kind) {
    const bool collects =
        cell.HasSpeciality(TileSpeciality::TukTuk) && cell.Tile->GetParam(TileParamEnum::TukTukColor) == int(kind);
    return collects ? cell.Tile->GetParam(TileParamEnum::TukTukCount) : 0;
}

// The angle runs anticlockwise from east; 0 and any value not listed mean east.
CardinalDirections HeadingOf(const Tile& tuktuk) {
    switch (tuktuk.GetParam(TileParamEnum::TukTukOrientation)) {
        case 90: return CardinalDirections::N;
        case 180: return CardinalDirections::W;
        case 270: return CardinalDirections::S;
        default: return CardinalDirections::E;
    }
}

// The path starts with the start cell and runs to the edge, holes included: from column 2 heading
// west it holds columns 2, 1 and 0. A start outside the grid gives an empty path.
CoordsList GetCoordsInDirection(Coords start, CardinalDirections direction, const Grid& grid) {
    CoordsList path;
    for (Coords at = start; !grid.IsOutsideGridBounds(at.X, at.Y); at = at + ToXY(direction)) path.push_back(at);
    return path;
}

int TileLayers(const Tile& tile) {
    int hits = tile.GetParam(TileParamEnum::AdjacentHp);
    // Armour costs the sum of its params and one hit more. A tile with 1 AdjacentHp and armour
    // adding up to 2 counts 1 + 2 + 1 = 4, before the additions below.
    if (tile.HasAnyArmor()) {
        for (const TileParamEnum armor : Tile::ArmorParams) hits += tile.GetParam(armor);
        ++hits;
    }
    // The param must be present as well as zero, so that tiles without it do not gain a hit.
    if (tile.HasParam(TileParamEnum::BowlingOpened) && tile.GetParam(TileParamEnum::BowlingOpened) == 0) ++hits;
    if (tile.IsBoost()) ++hits;
    if (tile.Speciality == TileSpeciality::Monkey) hits += tile.GetParam(TileParamEnum::RestoresCount);
    if (tile.Speciality == TileSpeciality::Squid) hits += tile.GetParam(TileParamEnum::SquidsCount);
    return hits;
}

// Each count is clamped by itself, so a negative one cannot eat into the other: -1 ivy and 2
// background make 2 hits, not 1.
int HitsToClearLayers(const Cell& cell) { return std::max(cell.IvyCount, 0) + std::max(cell.BackgroundCount, 0); }

/// What a cell's tile and overlays take, and at least one hit: a plain tile goes with its grass, and an empty cell may
/// still hold a wall. A drop item is only driven past.
int HitsToClear(const Cell& anchor) {
    // A tile with 2 AdjacentHp under one layer of ivy takes 3 hits. A drop item's cell takes hits
    // only for what its tile and layers add up to, and none when that is zero.
    const int hits = (anchor.Tile ? TileLayers(*anchor.Tile) : 0) + HitsToClearLayers(anchor);
    return hits == 0 && !anchor.HasSpeciality(TileSpeciality::DropItem) ? 1 : hits;
}

}  // namespace

bool TileHitReactionHandler::IsTileMatchTargetType(TntTargetType targetType, TileKinds tntKind, TileAsset tileAsset,
                                                   TileKinds tileKind) {
    // Only the Simple target looks at the colour, and a TNT of kind None or Undefined accepts
    // every one. For the other targets the two kinds are ignored.
    if (targetType == TntTargetType::Simple) {
        const bool anyColor = tntKind == TileKinds::None || tntKind == TileKinds::Undefined;
        return tileAsset == TileAsset::Simple && (anyColor || tileKind == tntKind);
    }
    if (targetType == TntTargetType::BoosterAny) return IsBoost(GetAssetDefaultSpeciality(tileAsset));
    // The whole pair must be in the table, which is why a target with several assets, such as
    // BoosterLineBreaker, has one row for each. A target that is not listed matches nothing.
    return std::ranges::count(TntTargets, std::pair{targetType, tileAsset}) > 0;
}

int TileHitReactionHandler::GetTilesLeftToCollect(TileKinds kind) const {
    int forTnt = 0;
    int forTukTuks = 0;
    for (const Cell* cell : _collectorCells) {
        if (IsArmedTnt(*cell) && IsTileMatchTargetType(cell->TntTarget, cell->TntKind, TileAsset::Simple, kind)) {
            forTnt += cell->TntCount;
        }
        forTukTuks += TukTukCountFor(*cell, kind);
    }
    // One tile can count for a TNT and a tuk-tuk at the same time, so the two sums overlap and the
    // larger one is the answer. With a TNT at 5 and tuk-tuks at 3 and 4, that is max(5, 7) = 7.
    return std::max(forTnt, forTukTuks);
}

// A dying tile counts down every armed TNT that wants it but only one tuk-tuk, the one with the
// fewest left to collect. The answer tells whether any collector took it.
bool TileHitReactionHandler::NotifyCollectorsOnTileDie(Coords coords, const Tile& tile, const OptionalHit& hit) {
    bool counted = false;
    Cell* readiest = nullptr;
    for (Cell* cell : _collectorCells) {
        const int wanted = tile.Asset == TileAsset::Simple ? TukTukCountFor(*cell, tile.Kind) : 0;
        // The strict comparison lets the earlier collector win a tie. Counts are compared live,
        // which works because the chosen tuk-tuk is reduced only after the loop.
        if (wanted >= 1 && (!readiest || wanted < TukTukCountFor(*readiest, tile.Kind))) readiest = cell;
        if (!IsArmedTnt(*cell) || !IsTileMatchTargetType(cell->TntTarget, cell->TntKind, tile.Asset, tile.Kind))
            continue;
        // Reaching zero only queues the reaction; the TNT stays on the board for now. The test is
        // for exactly zero, so a TNT is queued once as it runs out.
        if (--cell->TntCount == 0) _dieReactionsCache.push_back({cell->Coords, hit});
        _context.AddAction(ActionReduceTntCount{cell->Coords, coords, cell->SizeX, cell->SizeY, {}});
        counted = true;
    }
    if (readiest) NotifyTukTuk(*readiest, coords, hit);
    return counted || readiest;
}

// The cell must hold a tuk-tuk with at least 1 left, as the caller's choice ensures. Otherwise the
// count would go below zero and miss the test that queues its departure.
void TileHitReactionHandler::NotifyTukTuk(Cell& tuktuk, Coords sourceCoords, const OptionalHit& hit) {
    const int left = tuktuk.Tile->GetParam(TileParamEnum::TukTukCount) - 1;
    _context.Board.MutableTile(tuktuk).SetParam(TileParamEnum::TukTukCount, left);
    if (left == 0) _dieReactionsCache.push_back({tuktuk.Coords});
    _context.AddAction(ActionReduceTukTukCount{tuktuk.Coords, sourceCoords, hit});
}

void TileHitReactionHandler::NotifyCollectorsOnCellOverlayDie(Coords coords, CellState cellState,
                                                              const HitWaitParams& hit) {
    const bool ivy = HasAny(cellState, CellState::Ivy);
    const bool grass = HasAny(cellState, CellState::BackOne | CellState::BackDouble | CellState::Petal);
    for (Cell* cell : _collectorCells) {
        // An ivy TNT looks at the ivy flag alone; any other needs both the Grass target and a
        // grass flag. A state with several grass flags still counts as one.
        const bool wanted =
            cell->TntTarget == TntTargetType::Ivy ? ivy : cell->TntTarget == TntTargetType::Grass && grass;
        if (!wanted || !IsArmedTnt(*cell)) continue;
        if (--cell->TntCount == 0) _dieReactionsCache.push_back({cell->Coords});
        _context.AddAction(ActionReduceTntCount{cell->Coords, coords, cell->SizeX, cell->SizeY, hit});
    }
}

void TileHitReactionHandler::HandleTnTDieReaction(Cell& cell) {
    // A TNT that still has something to collect is left untouched.
    if (cell.TntCount >= 1) return;
    _context.Board.RemoveState(cell, CellState::Tnt);
    // The size is cleared before the multi-size caches are rebuilt, so that they no longer see the
    // cells this TNT used to cover.
    cell.TntCount = cell.SizeX = cell.SizeY = 0;
    _context.Board.RefrehsAllCellsMultisizeCaches();
    _context.Goals.TryReduceGoalIfNeeded(GoalType::Tnt);
    _context.MakeBusy(cell, 1);
    // This closing action names the TNT's own cell as both collector and source, with a size of 0
    // by 0.
    _context.AddAction(ActionReduceTntCount{cell.Coords, cell.Coords, 0, 0, {}});
}

// The tuk-tuk hits each cell on its way, its own included, as often as it takes to clear it.
void TileHitReactionHandler::HandleTuKTukDieReaction(Cell& cell, const OptionalHit& hit) {
    // The cell must still hold its tuk-tuk here, since the count, heading and colour are all read
    // from the tile.
    if (cell.Tile->GetParam(TileParamEnum::TukTukCount) >= 1) return;
    Grid& board = _context.Board;
    // All hits of the run share this id and heading, and the move action carries them as well.
    const TukTukInfo run{_context.NewEffectId(), HeadingOf(*cell.Tile)};
    const CoordsList path = GetCoordsInDirection(cell.Coords, run.Direction, board);
    _context.AddAction(ActionMoveTukTuk{cell.Coords, cell.Tile->GetParam(TileParamEnum::TukTukColor), run.Direction,
                                        run.Id, path, hit});

    const auto runOver = [&](Cell& target, int hits, int delay) {
        // Hits on one cell share the delay and are told apart by their ordinal, counted from 1.
        // With zero hits, the cell is neither hit nor made busy.
        for (int ordinal = 1; ordinal <= hits; ++ordinal) {
            _context.MainQueue.AppendHit(
                delay, _context.NewHit(target, DamageSource::TukTuk, Match3Settings::BusyTime, run, ordinal));
            _context.MainQueue.AddBusyCell(target);
        }
    };
    for (const Coords coords : path) {
        Cell* passed = board.GetCell(coords);
        if (!passed) continue;
        // A cell covered by a larger piece leads to the piece's main cell, where the tile's hits
        // have to go.
        Cell& anchor = board.GetMainCellReference(*passed);
        runOver(anchor, HitsToClear(anchor), 1);
        // The covered cell may have ivy or background of its own, which is hit one step after the
        // main cell. If the main cell needs 3 hits and the covered one has 2 background layers, 3
        // hits are due at delay 1 and 2 at delay 2.
        if (passed != &anchor) runOver(*passed, HitsToClearLayers(*passed), 2);
    }
}

}  // namespace QFN::Match3
