/*
 * Turns a player's input into a first change of the board and the hits that follow from it.
 * `ApplyInput` picks the operator for the kind of input; that checks its cells, changes the board
 * or fills `MainQueue`, and logs the actions to show. Checks come before changes, except in a
 * swap, which is tried on the board and taken back if it achieves nothing. The simulation loop
 * runs only after a true answer, so true also means that there may be work left in the queue.
 */
#include "match3/engine/InputRules.h"

#include "match3/engine/Ordering.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/Reshuffle.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

// Refuses a missing cell too, so the swap may dereference both cells once they have passed.
bool CanBeSwapped(const Cell* cell) {
    return cell && cell->IsBaseCellSwappable() && !cell->HasTileState(TileState::NotSwappable);
}

/// One call operator for each kind of input.
class InputApplier {
public:
    explicit InputApplier(SimulationContext& context) : _context(context), _board(context.Board) {}

    bool operator()(PlayerInputNone) { return true; }
    bool operator()(const PlayerInputSwap& swap) { return SwapTilesIfPossible(swap.CoordsPair); }
    bool operator()(PlayerInputSingleTap tap) { return TriggerBoosterAtCoordIfPossible(tap.TargetCoords); }
    bool operator()(PlayerInputDoubleTap tap) { return TriggerBoosterAtCoordIfPossible(tap.TargetCoords); }
    bool operator()(PlayerInputItemReshuffle) { return Shuffle(_board, _context.Handler, _context.Random, true); }
    bool operator()(PlayerInputItemShovel item) { return UseShovel(item.TargetCoord); }
    bool operator()(PlayerInputItemCreateBomb item) { return UseCreateBomb(item); }
    bool operator()(PlayerInputItemCreateColorBomb item) { return UseCreateColorBomb(item); }
    bool operator()(const PlayerInputItemCreateLineBreaker& item) { return UseCreateLineBreaker(item); }
    bool operator()(PlayerInputItemBallon item) { return UseBalloon(item.TargetCoord); }
    bool operator()(const PlayerInputItemWind& item) { return UseWind(item.FirstCoord, item.SecondCoord); }
    bool operator()(PlayerInputItemRain item) { return UseRain(item.Percent); }

private:
    bool SwapTilesIfPossible(const CoordsPair& pair) {
        Cell* first = _board.GetCell(pair.FirstCoords);
        Cell* second = _board.GetCell(pair.SecondCoords);
        // One of the two cells may be empty, which moves a single tile; with both empty there is
        // nothing to move.
        if (!CanBeSwapped(first) || !CanBeSwapped(second) || (!first->Tile && !second->Tile)) return false;
        if (!IsAdjacent(first->Coords, second->Coords) || first->HasWallTo(second->Coords)) return false;

        // Asked before the swap, while each cell still holds its own tile.
        const bool isSpecialMove = SearchMatchesSystem::CheckForSpecialMove(first->Tile, second->Tile).has_value();
        const bool intoEmptyCell = !first->Tile || !second->Tile;
        _board.SwapTiles(*first, *second);
        // In the room of the search of the whole board, which comes after the last look at these.
        MatchList& matches = *_context.Attempt.Matches;
        // The list is reused across searches, and a leftover match must not let a useless swap
        // through.
        matches.clear();
        SearchMatchesSystem::FindMatchesForCells(_board, *first, *second, matches);
        // The matches could only be looked for with the tiles in their new places, so a refusal
        // has to swap them back. This holds for a move into an empty cell as well: without a match
        // or a special move it is undone. The swap action is logged below this point, so a refused
        // swap leaves none.
        if (matches.empty() && !isSpecialMove) {
            _board.SwapTiles(*first, *second);
            return false;
        }
        _context.AddAction(ActionSwapBoth{first->Coords, second->Coords});

        // A power-up set off by the swap spares the tiles that are about to form another. The power-ups are worked out
        // for every swap, as that spends their ids and may draw their cells, but only a combination reads what they
        // spare, and most swaps are of plain tiles.
        const std::array swapped{first->Coords, second->Coords};
        const SpecialTileCalculationResult& formed =
            _context.PowerUpMaker.CalculateSpecialTiles(matches, swapped, false);
        const ImmuneTiles immuneTiles =
            SpecialTileSystem::MayCombine(*first, *second) ? formed.GetTilesImmuneToSpecial(_board) : nullptr;
        // At most one of the three happens, and a combination comes first. The tiles have already
        // changed places, so `second` now holds the tile that started in `first`, and its hit
        // names `first` as the place it came from. When both tiles could go off but do not
        // combine, only the one in `second` is triggered here.
        if (Queue combination = _context.PowerUps.CalculateSpecialMatch(immuneTiles, *first, *second);
            combination.HasSomething()) {
            _context.MainQueue.Append(std::move(combination));
        } else if (second->HasTileState(TileState::TriggerByDTap)) {
            Trigger(*second, first->Coords);
        } else if (first->HasTileState(TileState::TriggerByDTap)) {
            Trigger(*first, second->Coords);
        }

        const std::span<const Match> all = _context.FindNewMatches(false);
        // `ProcessNewMatches` must stay on the left of the `||`: on the right, a move into an
        // empty cell would skip it and leave the matches unprocessed.
        if (_context.Pop.ProcessNewMatches(all, false, swapped, true) || intoEmptyCell) _context.IncrementCurrentTurn();
        return true;
    }

    bool TriggerBoosterAtCoordIfPossible(Coords coords) {
        Cell* cell = _board.GetCell(coords);
        if (!cell || cell->Is(CellState::Ivy) || !cell->HasTileState(TileState::TriggerByDTap) ||
            cell->HasTileState(TileState::ArmorMod)) {
            return false;
        }
        // A colour bomb needs a colour to clear, which a plain trigger hit does not give it. It
        // takes the most frequent one, and the tap is refused when there is none. Its hits arrive
        // as a whole queue, and the turn is not advanced here.
        if (!cell->HasSpeciality(TileSpeciality::ColorBomb)) {
            Trigger(*cell, coords);
            return Accept();
        }
        const TileKinds kind = _board.GetTileKindWithMaxCount(true);
        if (kind == TileKinds::None) return false;
        _context.MainQueue.Append(_context.PowerUps.RemoveAllColorTiles(nullptr, *cell, kind));
        return true;
    }

    // Asks only that the cell exists: unlike the other aimed items it skips `ApplicableCell`, so a
    // cell without a tile is accepted too.
    bool UseShovel(Coords coords) {
        Cell* cell = _board.GetCell(coords);
        if (!cell) return false;
        _context.AddAction(ActionItemShovel{coords});
        AppendCellHit(*cell, DamageSource::UsableBoost, 1);
        return Accept();
    }

    bool UseCreateLineBreaker(const PlayerInputItemCreateLineBreaker& item) {
        const bool horizontal = item.Direction == SimplifiedDirections::Horizontal;
        return PutPowerUp(item.Item, item.TargetCoord,
                          horizontal ? TileSpeciality::RowBreaker : TileSpeciality::ColumnBreaker);
    }

    bool UseCreateBomb(PlayerInputItemCreateBomb item) {
        return PutPowerUp(item.Item, item.TargetCoord, TileSpeciality::Bomb);
    }

    bool UseCreateColorBomb(PlayerInputItemCreateColorBomb item) {
        return PutPowerUp(item.Item, item.TargetCoord, TileSpeciality::ColorBomb);
    }

    /// The three items that make a power-up of the tile they are used on.
    bool PutPowerUp(BoosterItem item, Coords coords, TileSpeciality powerUp) {
        // The applicability check is made with the item, not the power-up, so each item can have
        // its own rule for the same tile.
        Cell* cell = ApplicableCell(item, coords);
        if (!cell) return false;
        _context.ReplaceWithPowerUp(*cell, powerUp, Creator::Item);
        return Accept();
    }

    // Hits the target and up to four random tiles that are not colour bombs. With ten candidates
    // the action lists five places, with two candidates three.
    bool UseBalloon(Coords coords) {
        constexpr std::size_t ExtraBalloons = 4;
        constexpr int BusyTimeOfFirstBalloon = 4;
        Cell* target = ApplicableCell(BoosterItem::Balloon, coords);
        if (!target) return false;
        AppendCellHit(*target, DamageSource::UsableBoost, BusyTimeOfFirstBalloon);

        CoordsList candidates =
            CellsWhere([](const Cell& cell) { return cell.Tile && !cell.HasSpeciality(TileSpeciality::ColorBomb); });
        CoordsList chosen = TakeSome(candidates, ExtraBalloons);
        SortByDistance(chosen, coords);
        for (const Coords at : chosen) AppendCellHit(*_board.GetCell(at), DamageSource::UsableBoost, 0);
        // The target goes in front only after the sort, so that it leads the list whatever order
        // the others have.
        chosen.insert(chosen.begin(), coords);
        _context.AddAction(ActionItemBalloon{std::move(chosen), 0});
        return Accept();
    }

    // Exchanges two tiles at any distance and without asking for a match. Both cells must hold a
    // tile that admits the item, where a plain swap allows one empty cell.
    bool UseWind(Coords firstCoords, Coords secondCoords) {
        Cell* first = ApplicableCell(BoosterItem::Wind, firstCoords);
        Cell* second = ApplicableCell(BoosterItem::Wind, secondCoords);
        if (!first || !second) return false;
        // A large piece would land on top of other tiles.
        if (first->HasMultiSizeCellReferenceWithMultiSizeTile() || second->HasMultiSizeCellReferenceWithMultiSizeTile())
            return false;
        _board.SwapTiles(*first, *second);
        _context.AddAction(ActionSwapBoth{firstCoords, secondCoords});
        _context.AddAction(ActionSwapElegant{firstCoords, secondCoords});
        return Accept();
    }

    bool UseRain(float percent) {
        CoordsList candidates = CellsWhere([](const Cell& cell) { return cell.IsSuperBoostable(); });
        // A share above the whole board strikes every cell once, and keeps none closed after the last strike.
        const float share = std::ceil(std::min(percent, 1.0f) * float(candidates.size()));
        if (!(share > 0)) return true;
        const int count = int(share);
        // `struck` refers to the list kept in the log, not to a copy, so `HitPositions` must not
        // change before the loop below is done.
        const CoordsList& struck = _context.Handler.Simulation().HitPositions = TakeSome(candidates, count);

        _context.IncrementCurrentTurn();
        _context.AddAction(ActionSuperBoostTitle{});
        _context.AddAction(ActionStartRain{});
        _context.IncrementCurrentTurn();
        // Every struck cell stays closed until the last strike, so nothing falls under the rain.
        for (int index = 0; index < count; ++index) {
            Cell& cell = *_board.GetCell(struck[index]);
            // Delay and busy time add up to `count` for each cell. With three strikes the delays
            // are 0, 1 and 2 and the busy times 3, 2 and 1, so the cells open together.
            _context.Handler.AddActionWithDelay(ActionLightning{cell.Coords, cell.Tile->Kind, index}, index);
            AppendCellHit(cell, DamageSource::SuperBoost, count - index, index);
        }
        _context.IncrementCurrentTurn();
        _context.Handler.AddActionWithDelay(ActionEndRain{}, count);
        return true;
    }

    // The common end of an accepted tap or item. Swaps, colour bomb taps and rain answer true
    // themselves, as they treat the turn differently.
    bool Accept() {
        _context.IncrementCurrentTurn();
        return true;
    }

    // Null for a missing cell, an empty one, or a tile that does not admit the item. Callers test
    // for null before they change or log anything.
    Cell* ApplicableCell(BoosterItem item, Coords coords) {
        Cell* cell = _board.GetCell(coords);
        return cell && cell->Tile && cell->Tile->CheckApplicability(item, *cell, _board) ? cell : nullptr;
    }

    CoordsList CellsWhere(auto condition) const {
        CoordsList cells;
        for (const Cell& cell : _board.Cells()) {
            if (condition(cell)) cells.push_back(cell.Coords);
        }
        return cells;
    }

    // Picks without repeats by taking each choice out of `candidates`, and answers fewer than
    // `count` when they run out. Each pick draws from the simulation's random numbers, so another
    // number of picks shifts every later draw.
    CoordsList TakeSome(CoordsList& candidates, std::size_t count) {
        CoordsList chosen;
        while (chosen.size() < count && !candidates.empty()) chosen.push_back(TakeRandom(candidates, _context.Random));
        return chosen;
    }

    // The hit carries the place that the tile came from in place of its own; for a tap the two are
    // the same.
    void Trigger(Cell& cell, Coords cameFrom) {
        Hit hit = _context.NewHit(cell, DamageSource::DTap, Match3Settings::BusyTime);
        hit.Params.Coords = cameFrom;
        _context.MainQueue.AppendHit(0, std::move(hit));
    }

    void AppendCellHit(Cell& cell, DamageSource source, int busyTime, int delay = 0) {
        _context.MainQueue.AppendHit(delay, _context.NewHit(cell, source, busyTime));
    }

    SimulationContext& _context;
    Grid& _board;
};

}  // namespace

bool ApplyInput(SimulationContext& context, const IPlayerInput& input) {
    // The visit compiles only if the applier accepts each kind of input, so a new kind needs an
    // operator of its own.
    return std::visit(InputApplier(context), input.Value);
}

}  // namespace QFN::Match3
