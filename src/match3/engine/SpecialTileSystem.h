#pragma once

#include "match3/engine/Queue.h"

namespace QFN::Match3 {

struct SimulationContext;

/// Turns power-ups, alone or in pairs, into hits and into the actions that show them. Each effect answers a queue for
/// its caller to apply or append. Owned by the simulation's context.
class SpecialTileSystem {
public:
    explicit SpecialTileSystem(SimulationContext& context) : _context(context) {}

    /// Takes the cell's tile off at once, registering its death unless it is dead already.
    void ClearAndBusyCell(Queue& queue, Cell& cell, const OptionalHit& cause, int busyTime,
                          bool applyCellStateHit = false);

    [[nodiscard]] Queue PopRowBreaker(const ImmuneTiles& immuneTiles, Cell& cell, const OptionalHit& cause);
    [[nodiscard]] Queue PopColumnBreaker(const ImmuneTiles& immuneTiles, Cell& cell, const OptionalHit& cause);
    /// A bomb's square, ring by ring. It spares no tile.
    [[nodiscard]] Queue PopSquareClearer(Cell& targetCell, const Cell* otherCell, int radius, const OptionalHit& cause);
    /// A propeller's take-off.
    [[nodiscard]] Queue PopSmallCross(const ImmuneTiles& immuneTiles, Cell& cell, bool noRealDamage);
    /// A propeller's flight; its target is chosen when the hit is due.
    [[nodiscard]] Queue RemoveWithPropellerAttack(const ImmuneTiles& immuneTiles, int sourceTileId, Coords sourceCoords,
                                                  const OptionalHit& cause, int propellerComboIndex);
    /// A colour bomb strikes every plain tile of one colour, in a random order.
    [[nodiscard]] Queue RemoveAllColorTiles(const ImmuneTiles& immuneTiles, Cell& colorBombCell, TileKinds kind);
    [[nodiscard]] Queue DynamiteBlastAllTiles(Cell& cell);
    [[nodiscard]] Queue RemoveWithSkunkHit(const Tile& skunk, const Hit& hit, const Cell& cell);
    [[nodiscard]] Queue AlmostEmptyRemoveAllTiles();

    /// The joint effect of the two tiles that a swap left in these cells; empty when they do not combine.
    [[nodiscard]] Queue CalculateSpecialMatch(const ImmuneTiles& immuneTiles, Cell& someCell, Cell& otherCell);
    /// False where `CalculateSpecialMatch` of these cells answers empty at once, without a look at the immune tiles:
    /// a colour bomb may combine with any tile, another power-up only with a power-up.
    [[nodiscard]] static bool MayCombine(const Cell& someCell, const Cell& otherCell);

private:
    [[nodiscard]] Queue PopLineBreaker(const ImmuneTiles& immuneTiles, Coords coords, CardinalDirections directions,
                                       const OptionalHit& cause);
    [[nodiscard]] Queue PopCross(const ImmuneTiles& immuneTiles, Cell& targetCell, Cell& otherCell);
    [[nodiscard]] Queue PopTripleCross(const ImmuneTiles& immuneTiles, Cell& targetCell, Cell& otherCell);
    [[nodiscard]] Queue PopBombPair(Cell& targetCell, Cell& otherCell);
    [[nodiscard]] Queue PopPropellerPair(const ImmuneTiles& immuneTiles, Cell& lead, Cell& partner);
    [[nodiscard]] Queue CombineWithColorBomb(const ImmuneTiles& immuneTiles, Cell& colorBomb, Cell& partner,
                                             Coords first, Coords second);
    [[nodiscard]] Queue WhirlpoolAllTiles(Cell& firstCell, Cell& secondCell);
    [[nodiscard]] Queue ChangeAllColorTilesIntoAndHit(const ImmuneTiles& immuneTiles, Cell& colorBombCell,
                                                      Cell& specialTileCell);
    void ConvertToPowerUp(Queue& queue, Cell& cell, TileSpeciality speciality, WaitLink link);
    [[nodiscard]] Queue AttackWithPropellerCombo(const ImmuneTiles& immuneTiles, Cell& propellerCell, Cell& carriedCell,
                                                 Cell& takeOffCell);
    /// Hits the whole board but the two cells; answers the cells hit.
    std::vector<Coords> ApplyWhirlpoolToGrid(Queue& queue, int whirlpoolId, Coords first, Coords second);
    void ClearWhirlpoolCentre(Queue& queue, Cell& cell, int whirlpoolId, bool applyCellStateHit);
    /// Queues the hit and holds the board still until it lands.
    void AppendFreezingHit(Queue& queue, int delay, Hit hit);
    /// Scores the coloured partner that a combination used up.
    void ReportPartner(Coords displayCoords, const std::optional<Tile>& partner);
    [[nodiscard]] static bool CanBoltStrike(const Cell& cell, TileKinds kind);
    [[nodiscard]] static TileKinds KindOn(const Cell& cell);

    SimulationContext& _context;
};

}  // namespace QFN::Match3
