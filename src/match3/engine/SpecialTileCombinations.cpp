// Two power-ups swapped into each other.
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

bool IsTileConvertableToBooster(const Tile& tile) {
    // Other tiles that a bolt strikes are hit as they stand, without turning into a power-up
    // first.
    return tile.Speciality == TileSpeciality::None && tile.IsNoneOf(TileState::GameEventLabel);
}

WaitLink MakeWaitLink(int boltId, int index, Coords coords) {
    // Computed unsigned because the product may overflow, which is undefined for `int` but wraps
    // here. With bolt 2, index 3 and a coordinate hash of 5 it is 794 ^ 8 = 786.
    return {int(unsigned(boltId) * 397u ^ (unsigned(index) + unsigned(coords.GetHashCode()))), boltId, index};
}

/// Takes the generator by value: the order is for show and must not move the game's own sequence.
void OrderLightning(CoordsList& targets, LightningsTargetingOrderType order, Coords source, RandomSystem random) {
    // With `Default` neither line applies, and the targets keep the order in which the board was
    // walked.
    if (order == LightningsTargetingOrderType::ByAscendingDistance) SortByDistance(targets, source);
    if (order == LightningsTargetingOrderType::Random) random.DeterministicShuffle(targets);
}

}  // namespace

bool SpecialTileSystem::MayCombine(const Cell& someCell, const Cell& otherCell) {
    if (!someCell.Tile || !otherCell.Tile) return false;
    const TileSpeciality some = someCell.Tile->Speciality;
    const TileSpeciality other = otherCell.Tile->Speciality;
    // A colour bomb passes with any partner, even a plain tile; otherwise both must be power-ups.
    // Passing does not promise an effect, as `CombineWithColorBomb` still returns an empty queue
    // for a partner that is neither plain nor a power-up.
    return some == TileSpeciality::ColorBomb || other == TileSpeciality::ColorBomb || (IsBoost(some) && IsBoost(other));
}

Queue SpecialTileSystem::CalculateSpecialMatch(const ImmuneTiles& immuneTiles, Cell& someCell, Cell& otherCell) {
    if (!MayCombine(someCell, otherCell)) return {};
    // The rank picks the effect, so swapping A into B or B into A gives the same kind of
    // combination. The order of the swap is kept apart from it: `otherCell` is the centre of the
    // crosses and the bomb pair, and the place where a propeller combo takes off.
    const bool someLeads = TileSpecialityComparison(someCell.Tile->Speciality, otherCell.Tile->Speciality);
    Cell& lead = someLeads ? someCell : otherCell;
    Cell& partner = someLeads ? otherCell : someCell;
    const TileSpeciality leading = lead.Tile->Speciality;
    const TileSpeciality following = partner.Tile->Speciality;

    if (leading == TileSpeciality::ColorBomb)
        return CombineWithColorBomb(immuneTiles, lead, partner, someCell.Coords, otherCell.Coords);
    if (!IsBoost(leading) || !IsBoost(following)) return {};
    if (leading == TileSpeciality::Propeller) {
        return following == TileSpeciality::Propeller ? PopPropellerPair(immuneTiles, lead, partner)
                                                      : AttackWithPropellerCombo(immuneTiles, lead, partner, otherCell);
    }
    // Relies on the comparison ranking a bomb above a line breaker: a pair led by a line breaker
    // is taken for two of them. After this line the leader is a bomb, and only its partner is left
    // to tell apart.
    if (IsLineBreaker(leading)) return PopCross(immuneTiles, otherCell, someCell);
    return following == TileSpeciality::Bomb ? PopBombPair(otherCell, someCell)
                                             : PopTripleCross(immuneTiles, otherCell, someCell);
}

Queue SpecialTileSystem::CombineWithColorBomb(const ImmuneTiles& immuneTiles, Cell& colorBomb, Cell& partner,
                                              Coords first, Coords second) {
    const TileSpeciality speciality = partner.Tile->Speciality;
    if (speciality == TileSpeciality::None) return RemoveAllColorTiles(immuneTiles, colorBomb, partner.Tile->Kind);
    if (speciality == TileSpeciality::ColorBomb) {
        _context.AddAction(ActionCharacterAnimationPlay{Match3CharacterAnim::Celebration_05});
        // The animation gets the cells in the order of the swap, while the whirlpool below gets
        // them in order of rank.
        _context.AddAction(ActionBoltBoltCombine{first, second});
        _context.AddAction(ActionPowerUpVoiceover{});
        return WhirlpoolAllTiles(colorBomb, partner);
    }
    if (!IsBoost(speciality)) return {};
    _context.AddAction(ActionCharacterAnimationPlay{IsLineBreaker(speciality) ? Match3CharacterAnim::Celebration_07
                                                                              : Match3CharacterAnim::Celebration_08});
    return ChangeAllColorTilesIntoAndHit(immuneTiles, colorBomb, partner);
}

Queue SpecialTileSystem::PopCross(const ImmuneTiles& immuneTiles, Cell& targetCell, Cell& otherCell) {
    _context.AddAction(ActionCharacterAnimationPlay{Match3CharacterAnim::Celebration_03});
    // The kind and the partner's tile are copied now because both cells are cleared before the
    // goals and `ReportPartner` need them.
    const TileKinds kind = KindOn(targetCell);
    const std::optional<Tile> other = otherCell.Tile;
    // A single shot in all four directions from the target cell stands for both line breakers, so
    // their own directions play no part.
    Queue queue = PopLineBreaker(immuneTiles, targetCell.Coords, CardinalDirections::N_E_S_W, {});
    ClearAndBusyCell(queue, targetCell, {}, Match3Settings::BusyTimeCross);
    ClearAndBusyCell(queue, otherCell, {}, Match3Settings::BusyTimeCross);
    _context.Goals.OnGoalsReceived(GoalActionSpecial(targetCell.Coords, GoalActionType::Cross, kind));
    ReportPartner(targetCell.Coords, other);
    return queue;
}

Queue SpecialTileSystem::PopBombPair(Cell& targetCell, Cell& otherCell) {
    _context.AddAction(ActionCharacterAnimationPlay{Match3CharacterAnim::Celebration_04});
    _context.AddAction(ActionPowerUpVoiceover{});
    _context.AddAction(ActionBombBombCombine{targetCell.Coords, otherCell.Coords});
    // The blast is built while both cells still hold their tiles, and they are cleared only
    // afterwards.
    Queue queue = PopSquareClearer(targetCell, &otherCell, Match3Settings::ExtendedBombRadius, {});
    ClearAndBusyCell(queue, targetCell, {}, Match3Settings::BusyTimeBomb);
    ClearAndBusyCell(queue, otherCell, {}, Match3Settings::BusyTimeBomb);
    return queue;
}

Queue SpecialTileSystem::PopTripleCross(const ImmuneTiles& immuneTiles, Cell& targetCell, Cell& otherCell) {
    _context.AddAction(ActionCharacterAnimationPlay{Match3CharacterAnim::Celebration_06});
    _context.AddAction(ActionPowerUpVoiceover{});
    const Coords centre = targetCell.Coords;
    const TileKinds kind = KindOn(targetCell);
    const std::optional<Tile> other = otherCell.Tile;
    // Read before the cells are cleared. Either of the two may be the bomb, depending on which was
    // swapped into which.
    const bool targetIsBomb = targetCell.HasSpeciality(TileSpeciality::Bomb);

    Queue queue;
    for (Cell& cell : _context.Board.GetCellsInSquare(centre, 3)) {
        if (!cell.Tile) continue;
        // The wait is only ever raised, so a cell already busy for longer keeps its time. Empty
        // cells are passed over.
        cell.IsBusy = std::max(cell.IsBusy, Match3Settings::BusyTimeTripleCross);
        queue.AddBusyCell(cell);
    }
    // They ask for no busy time of their own, as the loop above has given it to the cells around
    // the centre.
    ClearAndBusyCell(queue, targetCell, {}, 0);
    ClearAndBusyCell(queue, otherCell, {}, 0);
    // Whichever way the swap went, the line breaker's kind comes first and the bomb's second.
    _context.AddAction(ActionTripleCross{centre, targetIsBomb ? other->Kind : kind, targetIsBomb ? kind : other->Kind});

    const auto createTripleLineBreaker = [&](CardinalDirections directions, Coords side) {
        Hit hit = _context.NewHit(targetCell, DamageSource::BoostClear, Match3Settings::BusyTimeLineBreaker);
        hit.ImmuneTiles = immuneTiles;
        queue.AppendHit(0, std::move(hit));
        // The side step is at right angles to the shot: rows are fired from the centre and from
        // one cell north and south of it, columns from the centre and from one cell west and east.
        // Together that makes three rows and three columns.
        for (const Coords from : {centre, centre + side, centre - side}) {
            queue.Append(PopLineBreaker(immuneTiles, from, directions, {}));
        }
    };
    createTripleLineBreaker(CardinalDirections::E_W, ToXY(CardinalDirections::N));
    createTripleLineBreaker(CardinalDirections::N_S, ToXY(CardinalDirections::W));
    _context.Goals.OnGoalsReceived(GoalActionSpecial(centre, GoalActionType::TripleCross, kind));
    ReportPartner(otherCell.Coords, other);
    return queue;
}

Queue SpecialTileSystem::PopPropellerPair(const ImmuneTiles& immuneTiles, Cell& lead, Cell& partner) {
    Queue queue;
    const auto launch = [&](Cell& cell, std::initializer_list<int> comboIndexes) {
        // Saved before the cell is cleared, since the attacks below still name the propeller that
        // they come from.
        const int tileId = cell.Tile->Id;
        queue.Append(PopSmallCross(immuneTiles, cell, false));
        ClearAndBusyCell(queue, cell, {}, Match3Settings::BusyTimeSmallCross);
        for (const int index : comboIndexes)
            queue.Append(RemoveWithPropellerAttack(immuneTiles, tileId, cell.Coords, {}, index));
    };
    // Two propellers send out three attacks: the leader one, the partner two. The indexes 0, 1 and
    // 2 tell them apart within the combination.
    launch(lead, {0});
    launch(partner, {1, 2});
    return queue;
}

Queue SpecialTileSystem::AttackWithPropellerCombo(const ImmuneTiles& immuneTiles, Cell& propellerCell,
                                                  Cell& carriedCell, Cell& takeOffCell) {
    Grid& board = _context.Board;
    // Taken before the clearing below, after which the carried tile can no longer be asked.
    const TileSpeciality carried = carriedCell.Tile->Speciality;
    Queue queue;
    ClearAndBusyCell(queue, propellerCell, {}, Match3Settings::BusyTimeSmallCross);
    ClearAndBusyCell(queue, carriedCell, {}, Match3Settings::BusyTimeSmallCross);
    queue.Append(PopSmallCross(immuneTiles, takeOffCell, false));

    const PropellerComboTargetSelector selector(board, _context.Goals, _context.Params.Settings.PropellerSettings);
    // The search runs after both cells were cleared, and it is given their coordinates as well as
    // the carried speciality, since the board no longer shows them. It may find nothing.
    const Cell* target =
        selector.SelectTarget(carried, std::array{propellerCell.Coords, carriedCell.Coords}, _context.Random);
    // Only a bomb or a line breaker can be carried. Anything else is logged and then treated as if
    // no target had been found, so the flight is still shown but no hit follows.
    if (target && carried != TileSpeciality::Bomb && !IsLineBreaker(carried)) {
        M3Debug::LogError(
            fmt::format("ChangeSingleTileInto: Can not do this for speciality {} at {}", carried, target->Coords));
        target = nullptr;
    }
    const int id = _context.NewEffectId();
    const ActionPropellerComboFlight flight{id, propellerCell.Coords, carriedCell.Coords,
                                            target ? target->Coords : Coords::OutOfGrid, carried};
    // Delays both the flight action and the hit on the target. The two must use the same number,
    // or the effect and its animation drift apart.
    constexpr int FlightSubSteps = 2;
    _context.Handler.AddActionWithDelay(flight, target ? FlightSubSteps : 0);
    if (!target) return queue;

    // The carried power-up spends a tile id although it never stands on the board.
    ++board.TilesSpawnedCount;
    // The hit carries the id of the flight, which ties it to the action above.
    Hit hit = _context.NewHit(*board.GetCell(target->Coords), DamageSource::PropellerCombo, Match3Settings::BusyTime,
                              PropellerInfo{id});
    // The last case can stand for the column breaker without a test, because the check above let
    // only bombs and line breakers through.
    hit.AdditionalEffect = carried == TileSpeciality::Bomb         ? AdditionalEffect::SquareClearer
                           : carried == TileSpeciality::RowBreaker ? AdditionalEffect::RowClearer
                                                                   : AdditionalEffect::ColumnClearer;
    AppendFreezingHit(queue, FlightSubSteps, std::move(hit));
    return queue;
}

Queue SpecialTileSystem::WhirlpoolAllTiles(Cell& firstCell, Cell& secondCell) {
    const int id = _context.NewEffectId();
    Queue queue;
    CoordsList swept = ApplyWhirlpoolToGrid(queue, id, firstCell.Coords, secondCell.Coords);
    constexpr float CollectSeconds = 2;
    // The size must be read here, as the next action moves `swept` away.
    _context.CollectForRace(firstCell.Coords, CollectSeconds, static_cast<int>(swept.size()), secondCell.Coords);
    _context.AddAction(ActionWhirlpool{id, std::move(swept), firstCell.Coords, secondCell.Coords});
    ClearWhirlpoolCentre(queue, firstCell, id, true);
    _context.Goals.OnGoalsReceived(GoalActionSpecial(firstCell.Coords, GoalActionType::Whirlpool, TileKinds::None));
    ClearWhirlpoolCentre(queue, secondCell, id, true);
    return queue;
}

Queue SpecialTileSystem::ChangeAllColorTilesIntoAndHit(const ImmuneTiles& immuneTiles, Cell& colorBombCell,
                                                       Cell& specialTileCell) {
    Grid& board = _context.Board;
    const Tile special = *specialTileCell.Tile;
    const Coords source = colorBombCell.Coords;
    // A power-up with a colour of its own aims at that colour; one without takes the kind that the
    // board holds most of. If there is none, the method leaves before it has changed anything.
    const TileKinds kind = IsColored(special.Kind) ? special.Kind : board.GetTileKindWithMaxCount(true);
    if (kind == TileKinds::None) return {};

    Queue queue;
    ClearAndBusyCell(queue, colorBombCell, {}, Match3Settings::BusyTimeChangeAllColorTilesInto);
    CoordsList targets;
    for (const Cell& cell : board.Cells()) {
        // A tile with more than one layer of armour is left out altogether: it gets neither a bolt
        // nor a new power-up.
        if (CanBoltStrike(cell, kind) && !cell.Tile->HasMultipleArmorLayer()) targets.push_back(cell.Coords);
    }
    const BoltBoosterComboAnimSettings& settings = _context.Params.Settings.BoltBoosterCombine;
    // This one duration serves the combo, the race collection and both the spawning and the total
    // time of the bolts. `ConvertToPowerUp` reads the same setting for its animation.
    const float total = settings.minDuration;
    const int count = static_cast<int>(targets.size());
    // Must come before the bolts action copies `targets`: the loop further down adds one wait link
    // per target, and link number i belongs to cell number i of the action.
    OrderLightning(targets, settings.lightningsOrderType, source, _context.Random);

    _context.AddAction(ActionPlayTileAnim{specialTileCell.Coords, TileLayerViewAnims::FormationByBoltIntro, 0});
    _context.AddAction(ActionPowerUpVoiceover{});
    if (special.Speciality == TileSpeciality::Bomb) {
        _context.AddAction(ActionBoltBombCombineCharacterAnim{});
    } else {
        _context.AddAction(ActionBoltLinebreakerCombineCharacterAnim{});
    }
    _context.Goals.OnGoalsReceived(GoalActionSpecial(source, GoalActionType::ColorBombAndSpecialTile, TileKinds::None));
    // The swapped power-up is reported as removed here, from the copy made at the start.
    _context.Goals.OnGoalsReceived(GoalActionRemovedTile(specialTileCell.Coords, special, DamageSource::None));
    _context.AddAction(ActionSpawnBoltBoosterCombo{source, specialTileCell.Coords, kind, total});
    const int boltId = _context.NewEffectId();
    _context.CollectForRace(source, total, count);

    // The reference is still written to in the loop below, while `ConvertToPowerUp` adds further
    // actions. This needs `AddAction` to leave earlier actions where they are in memory.
    auto& bolts = _context.AddAction(
        ActionSpawnLightningBoltsFromPoint{.BoltId = boltId,
                                           .SourceCoord = source,
                                           .Cells = targets,
                                           .SpawnDuration = total,
                                           .AdditionalLiveDuration = settings.lightningsLivetimeAfterAllSpawned,
                                           .TotalDuration = total,
                                           .WidthMlt = settings.lightningsWidth,
                                           .Kind = kind,
                                           .SpawnCurve = settings.lightningsSpawnRatioOverTime,
                                           .Speciality = special.Speciality});
    // `count` is one past the last index of a target, so this link cannot share an index with one
    // of theirs: five targets use 0 to 4 and the swapped power-up 5.
    if (special.Speciality != TileSpeciality::Propeller)
        bolts.SpecialWaitLink = MakeWaitLink(boltId, count, specialTileCell.Coords);

    const auto strike = [&](Cell& cell, int hitSourceUid) {
        AppendFreezingHit(queue, 0,
                          _context.NewHit(cell, DamageSource::RemoveColorTiles, Match3Settings::BusyTime,
                                          BoltInfo{boltId, true}, hitSourceUid));
    };
    strike(colorBombCell, -1);
    // The swapped power-up is spared its hit when its id is among the immune tiles; the colour
    // bomb's cell is struck in either case.
    if (!IsImmune(immuneTiles, special)) strike(specialTileCell, boltId);
    for (int index = 0; index < count; ++index) {
        Cell& cell = *board.GetCell(targets[index]);
        // Copied out of the vector, as the next `emplace_back` may move its elements.
        const WaitLink link = bolts.WaitLinks.emplace_back(MakeWaitLink(boltId, index, cell.Coords));
        const bool converts = IsTileConvertableToBooster(*cell.Tile);
        // The order matters: the tile is replaced first, so the hit that follows is made for a
        // cell that already holds the new power-up. That hit carries the bolt's id as its source,
        // while a tile struck as it stands gets -1.
        if (converts) ConvertToPowerUp(queue, cell, special.Speciality, link);
        strike(cell, converts ? boltId : -1);
    }
    // `targets` is still whole here because the bolts action took a copy. The list also names the
    // struck cells that were not converted.
    if (special.Speciality == TileSpeciality::Propeller)
        _context.AddAction(ActionLockBoltCreatedTilesForRemove{TileSpeciality::Propeller, targets});
    _context.AddAction(ActionEndTurnCheckpoint{});
    return queue;
}

void SpecialTileSystem::ConvertToPowerUp(Queue& queue, Cell& cell, TileSpeciality speciality, WaitLink link) {
    // The old tile goes first and takes the wait link with it, so that the cell is free for
    // `AddTile`.
    ClearAndBusyCell(queue, cell, HitWaitParams{.OptionalWaitLink = link}, 0);
    // Each converted cell draws its own direction, whatever the swapped line breaker had. The draw
    // comes from the game's own generator, once per converted cell in target order, so a change to
    // that order or to the number of draws shifts later random results.
    if (IsLineBreaker(speciality))
        speciality = _context.Random.Next(2) == 0 ? TileSpeciality::RowBreaker : TileSpeciality::ColumnBreaker;
    // The tile must be on the board before the action below, which reads it back from the cell.
    _context.Board.AddTile(
        cell, CreatePowerUp(speciality, _context.Board.NextTileId(), {Creator::ColorBombCombo, cell.Coords}));
    _context.AddAction(ActionAddTile{cell.Coords, *cell.Tile});
    _context.AddAction(ActionPlayTileAnim{cell.Coords, TileLayerViewAnims::FormationByBoltIntro,
                                          _context.Params.Settings.BoltBoosterCombine.minDuration});
}

}  // namespace QFN::Match3
