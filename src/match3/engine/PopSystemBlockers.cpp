// What one hit does to a tile that takes several, or reacts in its own way.
#include "log/BDebug.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/GondolaPath.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

using SlotList = InlineVector<int, SquidSlots.Count>;

/// The slots that hold that colour number or, for 0, any colour.
SlotList FindSlots(ColorSlots slots, int state, int color = 0) {
    // An emptied slot reads 0 and is left out even when any colour will do. Slots holding 2, 0, 3,
    // 2 give {0, 3} for colour 2 and {0, 2, 3} for colour 0.
    SlotList found;
    for (int slot = 0; slot < slots.Count; ++slot) {
        const int held = slots.GetColorNumFromState(state, slot);
        if (held != 0 && (color == 0 || held == color)) found.push_back(slot);
    }
    return found;
}

bool IsNeighbourHit(const Hit& hit) { return HasAny(hit.Source(), DamageSource::AdjacentGeneral); }

/// The squid under the hit if it fits; else, for a neighbour hit, one of its colour; else any.
std::optional<int> ChooseSquid(const Tile& tile, const Hit& hit, Coords offset, RandomSystem& random) {
    const int state = tile.GetParam(TileParamEnum::SquidsState);
    const int color = ColorSlots::ColorToEncodedNum(hit.SourceKind);
    if (const int slot =
            CoordsOffsetToStateIndex(offset, tile.GetParam(TileParamEnum::SizeX), tile.GetParam(TileParamEnum::SizeY));
        slot >= 0 && slot < SquidSlots.Count) {
        const int held = SquidSlots.GetColorNumFromState(state, slot);
        if (IsNeighbourHit(hit) ? held == color : held != 0) return slot;
    }
    if (IsNeighbourHit(hit) && color != 0) {
        if (const SlotList same = FindSlots(SquidSlots, state, color); !same.empty()) {
            return random.DeterministicRandomInSelf(same);
        }
    }
    const SlotList filled = FindSlots(SquidSlots, state);
    // The draw runs over SquidsCount but indexes the filled slots, so the count has to agree with
    // the state: with slots 1, 4 and 6 filled and a count of 3, a draw of 2 picks slot 6. An empty
    // answer makes TryApplySquidTileDamage leave the state as it is.
    const int drawn = random.Next(tile.GetParam(TileParamEnum::SquidsCount));
    if (drawn >= 0 && drawn < std::ssize(filled)) return filled[drawn];
    if (drawn > std::ssize(filled))
        BDebug::LogError(LogCat::Match3, "PopSystem: Failed to find any item to remove from state");
    return {};
}

}  // namespace

void PopSystem::ChangeParams(Cell& cell, std::vector<TileParam> changes, const HitWaitParams& params,
                             std::optional<Coords> secondCoords) {
    // The values are final ones, not differences. The loop must run before the record is made,
    // because the record takes the vector over.
    for (const TileParam& change : changes) _context.Board.MutableTile(cell).SetParam(change.Param, change.Value);
    _context.AddAction(ActionChangeTileParam{cell.Tile->Id, cell.Coords, std::move(changes), params, secondCoords});
}

bool PopSystem::TryApplyAdjacentTileDamage(TileHit& hit) {
    Tile& tile = hit.Tile;
    const int layers = tile.GetParam(TileParamEnum::AdjacentHp);
    // While ice, a chain or sand is on the tile, its own layers are left alone: the rule answers
    // false with nothing changed, and the hit is not used up.
    if (layers <= 0 || _context.Params.InitialLoop || tile.GetParam(TileParamEnum::IceLayerCount) > 0 ||
        tile.GetParam(TileParamEnum::ChainLayerCount) > 0 || tile.Is(TileState::SandMod)) {
        return false;
    }
    const HitWaitParams& params = hit.Hit.Params;
    const Coords coords = hit.MainCell.Coords;
    const int left = layers - 1;
    // Ends the rule early: the new count is stored and logged and the hit is used up, but the
    // reaction and the goal at the end are skipped.
    const auto stopAt = [&](int layersLeft) {
        ChangeParams(hit.MainCell, {{TileParamEnum::AdjacentHp, layersLeft}}, params);
        return true;
    };

    switch (tile.Speciality) {
        case TileSpeciality::Soda:
            // A taken bottle leads on to the shared part, which stores layers - 1 over the count
            // that TryTakeColorSlot wrote. The two agree while AdjacentHp equals the number of
            // bottles: 4 and 4 both become 3. If no bottle fits, the hit is spent without taking
            // one.
            if (TryTakeColorSlot(hit, TileParamEnum::SodaColors, TileParamEnum::SodaBottlesCount, SodaSlots.Count))
                break;
            return stopAt(tile.GetParam(TileParamEnum::SodaBottlesCount));
        case TileSpeciality::DynamiteBox:
            if (TryTakeColorSlot(hit, TileParamEnum::DynamiteBoxColors, TileParamEnum::DynamiteSticksCount,
                                 DynamiteBoxSlots.Count))
                break;
            return stopAt(tile.GetParam(TileParamEnum::DynamiteSticksCount));
        case TileSpeciality::JellyFish:
            if (left > 0) RecolorJellyFish(hit, left);
            break;
        case TileSpeciality::Bush:
        case TileSpeciality::Safe:
        case TileSpeciality::GiantPinata:
            if (left > 0) return stopAt(left);
            break;
        case TileSpeciality::GoldenScarab:
            if (TryApplyGoldenScarabDamage(hit, left)) return true;
            break;
        case TileSpeciality::IceBar:
        case TileSpeciality::MetalBar:
            if (TryApplyIceBarTileDamage(hit, layers)) return true;
            break;
        case TileSpeciality::Shelf: ApplyShelfTileDamage(hit, left); break;
        default: break;
    }

    // True means that the squid rule has already lowered and logged AdjacentHp, so a second write
    // is skipped. It has also pointed hit.Part at the squid it took, which the reaction and the
    // goal below read, so they must come after it.
    if (!TryApplySquidTileDamage(hit, true)) {
        ChangeParams(hit.MainCell, {{TileParamEnum::AdjacentHp, left}}, params);
        if (tile.Is(TileState::AnimalMod)) {
            tile.Remove(TileState::AnimalMod);
            _context.AddAction(ActionRemoveState{tile.Id, coords, TileState::AnimalMod, params, GoalType::None});
            _hiddenAnimals.push_back({tile.Id, coords, params});
        }
    }
    if (tile.Speciality == TileSpeciality::Bowling)
        _context.AddAction(ActionPureHapticFeedback{ImpactPreset::LightImpact});
    _context.Reactions.RegisterTileShouldReactOnAdjacentHit(coords, tile, params, hit.Part);
    _context.Goals.OnGoalsReceived(GoalActionRemoveAdjacentLayer(tile.Speciality, coords + hit.Part.CoordsOffset));
    // Taking the last layer answers false: the hit is not used up and may still act on the bared
    // tile. From 2 layers the answer is true, from 1 it is false.
    return left > 0;
}

// Soda bottles and dynamite sticks: a neighbour hit takes one of its own colour, any other hit a random one.
bool PopSystem::TryTakeColorSlot(TileHit& hit, TileParamEnum colorsParam, TileParamEnum countParam, int slotCount) {
    if (!hit.Tile.HasParam(colorsParam)) return false;
    const ColorSlots slots{slotCount};
    const int state = hit.Tile.GetParam(colorsParam);
    const int color = IsNeighbourHit(hit.Hit) ? ColorSlots::ColorToEncodedNum(hit.Hit.SourceKind) : 0;
    const SlotList candidates = FindSlots(slots, state, color);

    // The draw comes before the test for candidates, so a hit without a colour draws even when
    // there is nothing to take. Moving it below the test would change how many numbers are drawn.
    int slot = color == 0 ? _context.Random.Next(slotCount) : -1;
    if (candidates.empty()) return false;
    // A coloured hit arrives with -1, which is in no list, and takes its first match. A colourless
    // draw that lands on an emptied slot is settled among the filled ones: with 0 and 2 filled, a
    // draw of 1 is replaced by one of those two.
    if (!candidates.contains(slot)) {
        slot = color == 0 ? _context.Random.DeterministicRandomInSelf(candidates) : candidates.front();
    }
    // The floor of 1 keeps the result from going negative: 4 gives 3, while 1 and 0 give 0. Both
    // counters get this value, which keeps them level.
    const int count = std::max(hit.Tile.GetParam(countParam), 1) - 1;
    ChangeParams(hit.MainCell,
                 {{TileParamEnum::AdjacentHp, count},
                  {countParam, count},
                  {colorsParam, slots.SetColorNumInState(state, 0, slot)}},
                 hit.Hit.Params);
    return true;
}

void PopSystem::RecolorJellyFish(TileHit& hit, int reducedAdjacentHp) {
    int color = hit.Tile.GetParam(TileParamEnum::JellyFishColor);
    std::vector<TileKinds> others = _context.Params.UsedKinds;
    // With the present colour taken out, the loop below draws at least once if others remain, and
    // repeats draws that are not in the list. An empty list skips the loop, which could not end
    // otherwise; the old colour then stays, though the layer still goes.
    std::erase_if(others, [&](TileKinds kind) { return int(kind) == color || ToGoalType(kind) == GoalType::None; });
    while (!others.empty() && std::ranges::count(others, TileKinds(color)) == 0) {
        color = _context.Random.Next(int(TileKinds::Green), int(TileKinds::COUNT));
    }
    ChangeParams(hit.MainCell, {{TileParamEnum::AdjacentHp, reducedAdjacentHp}, {TileParamEnum::JellyFishColor, color}},
                 hit.Hit.Params);
}

bool PopSystem::TryApplySquidTileDamage(TileHit& hit, bool asSingleSquid) {
    Tile& tile = hit.Tile;
    if (_context.Params.InitialLoop || !tile.HasParam(TileParamEnum::SquidsState)) return false;
    const bool isOneBigSquid = tile.HasParam(TileParamEnum::AdjacentHp);
    // Stored straight into the tile so that, for a single squid, the counter built below reads the
    // lowered value; ChangeParams then writes the same number again and logs it.
    if (isOneBigSquid) tile.SetParam(TileParamEnum::AdjacentHp, tile.GetParam(TileParamEnum::AdjacentHp) - 1);

    int state = tile.GetParam(TileParamEnum::SquidsState);
    if (const auto slot = ChooseSquid(tile, hit.Hit, hit.Part.CoordsOffset, _context.Random)) {
        const int sizeX = tile.GetParam(TileParamEnum::SizeX);
        const int sizeY = tile.GetParam(TileParamEnum::SizeY);
        const auto offset = ConvertNumIndexToCoordsOffset(*slot, sizeX, sizeY, isOneBigSquid ? 1 : sizeX * sizeY);
        // The colour has to be read from the slot before the next line clears it; afterwards the
        // part's skin would be 0.
        hit.Part = {Coords::FromVector2(offset), SquidSlots.GetColorNumFromState(state, *slot)};
        state = SquidSlots.SetColorNumInState(state, 0, *slot);
    }
    const TileParam counter =
        asSingleSquid ? TileParam{TileParamEnum::AdjacentHp, tile.GetParam(TileParamEnum::AdjacentHp)}
                      : TileParam{TileParamEnum::SquidsCount, tile.GetParam(TileParamEnum::SquidsCount) - 1};
    ChangeParams(hit.MainCell, {counter, {TileParamEnum::SquidsState, state}}, hit.Hit.Params);
    if (!asSingleSquid && counter.Value <= 0) tile.MarkAsDead();
    return true;
}

bool PopSystem::TryApplyGoldenScarabDamage(TileHit& hit, int reducedAdjacentHp) {
    const HitWaitParams& params = hit.Hit.Params;
    if (!hit.Tile.HasParam(TileParamEnum::GoldenScarabCount)) return false;
    if (reducedAdjacentHp > 0) {
        ChangeParams(hit.MainCell, {{TileParamEnum::AdjacentHp, reducedAdjacentHp}}, params);
        return true;
    }
    // On the last layer, a count other than 1 answers false and the shared code of
    // TryApplyAdjacentTileDamage takes the layer. A count of 1 is collected here and uses the hit
    // up, with the tile's layers and count both at 0 before RemoveAllScarabs runs.
    if (hit.Tile.GetParam(TileParamEnum::GoldenScarabCount) != 1) return false;
    _context.Goals.TryReduceGoalIfNeeded(GoalType::GoldenScarab);
    _context.AddAction(ActionCollectGoal{GoalType::GoldenScarab, hit.MainCell.Coords, hit.Tile.Id, hit.Part.Skin,
                                         hit.Part.CoordsOffset, params, TileKinds::None});
    ChangeParams(hit.MainCell, {{TileParamEnum::AdjacentHp, 0}, {TileParamEnum::GoldenScarabCount, 0}}, params);
    _context.Reactions.RemoveAllScarabs();
    return true;
}

bool PopSystem::TryApplyIceBarTileDamage(TileHit& hit, int adjacentHp) {
    if (adjacentHp < 2) return false;
    const Tile& tile = hit.Tile;
    const int orientation =
        tile.GetParam(tile.Speciality == TileSpeciality::IceBar ? TileParamEnum::IceBarOrientation
                                                                : TileParamEnum::MetalBarOrientation);
    const int reachX = std::clamp(tile.GetParam(TileParamEnum::SizeX), 1, MaxBoardSide) - 1;
    const int reachY = std::clamp(tile.GetParam(TileParamEnum::SizeY), 1, MaxBoardSide) - 1;
    // Names the far end as it was before this hit: a bar at (2, 5) with orientation 0 and a SizeX
    // of 4 ends at (5, 5). The sizes must therefore be read before ChangeParams shortens the bar.
    const Coords farEnd = hit.MainCell.Coords + Coords{orientation == 0     ? reachX
                                                       : orientation == 180 ? -reachX
                                                                            : 0,
                                                       orientation == 90    ? reachY
                                                       : orientation == -90 ? -reachY
                                                                            : 0};
    // The bar stays one cell longer than it has layers left.
    ChangeParams(hit.MainCell,
                 {{reachY > 0 ? TileParamEnum::SizeY : TileParamEnum::SizeX, adjacentHp},
                  {TileParamEnum::AdjacentHp, adjacentHp - 1}},
                 hit.Hit.Params, farEnd);
    _context.Board.RefrehsAllCellsMultisizeCaches();
    return true;
}

void PopSystem::ApplyShelfTileDamage(TileHit& hit, int reducedAdjacentHp) {
    const Coords mug = hit.HitCell.Coords;
    // The mug count belongs to the cell that was hit, while the layers and the mug's coordinates
    // are stored on the tile in the main cell; the two cells may differ.
    hit.HitCell.ShelfMugCount = 0;
    CoordsList shelfCells;
    for (const Cell& cell : _context.Board.ReferencedCells(hit.MainCell)) shelfCells.push_back(cell.Coords);
    ChangeParams(
        hit.MainCell,
        {{TileParamEnum::AdjacentHp, reducedAdjacentHp}, {TileParamEnum::ShelfMugCoords, SerializeCoordsToInt(mug)}},
        hit.Hit.Params);
    _context.AddAction(ActionShelfMug{hit.Tile.Id, mug, std::move(shelfCells), hit.Hit.Params});
}

bool PopSystem::TryApplyGondolaDamage(TileHit& hit, const Pass& pass) {
    if (hit.Tile.Speciality != TileSpeciality::Gondola) return false;
    const HitWaitParams& params = hit.Hit.Params;
    if (HasAny(params.DamageSource, DamageSource::PropellerOrPropellerCombo | DamageSource::Skunk)) {
        // These sources do not move the gondola: their hit is exchanged for a targetless one in
        // the pass's queue. It takes over the immune tiles, the source coordinates and the source
        // uid, so it still counts under the first hit's uid.
        Hit redirected =
            _context.NewTargetlessHit(params.Coords, DamageSource::Gondola, hit.Hit.BusyWait, params.BoostInfo);
        redirected.ImmuneTiles = hit.Hit.ImmuneTiles;
        redirected.Params.SourceCoords = params.SourceCoords;
        redirected.Params.HitSourceUid = params.HitSourceUid;
        pass.CellsToDamage.AppendHit(1, std::move(redirected));
        return true;
    }

    Grid& board = _context.Board;
    const std::vector<Coords> path = GetGondolaPath(hit.MainCell, board);
    if (path.size() < 3) return false;
    Cell& stern = *board.GetCell(path[1]);
    Cell& bow = *board.GetCell(path[2]);
    // The stern is asked for a tile of its own, so a piece that reaches over it from another main
    // cell, such as the gondola itself, does not block the move. The bow is asked through its main
    // cell, so there a covering piece does.
    if (stern.Tile || board.GetMainCellReference(bow).Tile) return false;

    // hit.Tile lies in the cell that is emptied below, so this copy is what moves on; hit.Tile
    // must not be read after the removal.
    const Tile before = hit.Tile;
    const int orientation = GetGondolaOrientation(stern.Coords, bow.Coords);
    const Coords size = GetGondolaSize(orientation);
    const bool reached = bow.Is(CellState::FlagEnd);
    std::vector<TileParam> changes{{TileParamEnum::SizeX, size.X},
                                   {TileParamEnum::SizeY, size.Y},
                                   {TileParamEnum::GondolaOrientation, orientation}};
    if (reached) changes.push_back({TileParamEnum::GondolaReached, 1});

    _context.Board.HardRemoveTile(hit.MainCell, 0);
    _context.Board.AddTile(stern, before);
    _context.Handler.HandleGondolaMovementAction(path[0], stern.Coords, bow.Coords, orientation, reached, before,
                                                 params);
    // Has to follow AddTile, since it changes the tile in stern. The movement record before it
    // carries the tile with its old size and orientation.
    ChangeParams(stern, std::move(changes), params);
    board.RefrehsAllCellsMultisizeCaches();
    if (reached) {
        _context.Goals.TryReduceGoalIfNeeded(GoalType::Gondola);
        // The gondola lives in stern by now; hit.MainCell has been emptied and holds nothing to
        // kill.
        KillTile(stern, params, false);
    }
    return true;
}

bool PopSystem::TryApplyBowlingPinCurtainDamage(TileHit& hit) {
    // Opening the curtain costs one whole hit. Once BowlingOpened is 1 the answer is false, and
    // later hits are not used up here.
    if (hit.Tile.Speciality != TileSpeciality::Bowling || hit.Tile.GetParam(TileParamEnum::BowlingOpened) != 0)
        return false;
    ChangeParams(hit.MainCell, {{TileParamEnum::BowlingOpened, 1}}, hit.Hit.Params);
    return true;
}

}  // namespace QFN::Match3
