/*
 * Keeps a cell's flags, counters, walls and tile in step, and decides which hits reach its layers.
 * `State` says which layers and walls exist, while counters and side sets hold the details. Code
 * that lowers a counter must therefore call the matching update method before the flag follows.
 * The methods that change the tile are private and reached through `Grid`, a friend.
 */
#include "match3/model/Cell.h"

#include <bit>
#include <numeric>

#include "log/BDebug.h"
#include "match3/model/Grid.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {

void Cell::Remove(CellState state) {
    State &= ~state;
    // The details go only when `state` is exactly one flag; a combined mask clears the flags but
    // leaves walls and teleport as they were.
    if (state == CellState::TeleportStart || state == CellState::TeleportEnd) Teleport.reset();
    if (state == CellState::Wall) Walls = CardinalDirections::None;
    if (state == CellState::InvisibleWall) InvisibleWalls = CardinalDirections::None;
    if (state == CellState::DestructibleWall) DestructibleWalls = {};

    // The bits of the single flags of `CellState`: 0 to 6 and 9 to 21. Bits 7 and 8 have no name.
    // The check only logs, as the flags are already cleared.
    constexpr CellState named{0x3FFE7F};
    if (std::popcount(unsigned(state)) > 1 || HasAny(state, ~named)) {
        BDebug::LogError(LogCat::Match3, "Not expected cell state removed: {}", QFN::ToString(state));
    }
}

void Cell::ClearState(bool excludeSpecialStates) {
    constexpr CellState special = CellState::Spawner | CellState::Despawner | CellState::BackOne |
                                  CellState::BackDouble | CellState::Petal | CellState::DestructibleWall |
                                  CellState::Water | CellState::FlagEnd;
    // Only `State` is reset; counters, wall sides and the teleport link keep their values.
    if (!excludeSpecialStates || IsNoneOf(special)) State = CellState::None;
}

bool Cell::IsShuffable() const {
    return IsNoneOf(CellState::NotShuffable | CellState::Ivy) && !_isCovered && Tile &&
           Tile->IsNoneOf(TileState::NotShufflable) && IsColored(Tile->Kind);
}

bool Cell::CanReceiveAdjacentDamageWhenCellIsEmpty() const {
    return Is(CellState::Ivy) && !_isReferencedMultiSizeCellOverlayType;
}

bool Cell::CanReceiveDirectDamageWhenCellIsEmpty() const {
    return IsAnyOf(CellState::HammerTarget | CellState::DestructibleWall);
}

DamageSource Cell::ApplicableDamageSource() const {
    using Damage = DamageSource;
    constexpr Damage blasts = Damage::PowerUp | Damage::Whirlpool;
    if (IsAnyOf(CellState::Ivy | CellState::Tnt)) {
        return blasts | Damage::AdjacentGeneral | Damage::Skunk | Damage::UsableBoost | Damage::SuperBoost;
    }
    // A colour bomb is immune to blasts, so they reach the layers under it.
    const bool underColorBomb = HasSpeciality(TileSpeciality::ColorBomb) && CanReceiveDirectDamageWhenCellIsEmpty();
    // Background under any other tile gives `None`, so no direct hit reaches it while that tile
    // stays.
    return underColorBomb ? blasts : Damage::None;
}

bool Cell::CanCellReceiveDirectDamage(DamageSource damage, const Grid& grid, BoosterItem item) const {
    if (Is(CellState::InvinvibleWhileBusy)) return false;
    const Cell& main = grid.GetMainCellReference(*this);
    if (main.HasSpeciality(TileSpeciality::Gondola) || main.HasSpeciality(TileSpeciality::TukTuk)) {
        // The speciality check has already proved that the main cell holds a tile.
        return main.Tile->CheckApplicability(item, main, grid);
    }
    // An empty cell without open ivy is decided here, whatever its counters say. Empty cells with
    // open ivy go on to the checks below.
    if (!Tile && !CanReceiveAdjacentDamageWhenCellIsEmpty()) return !HasAny(damage, DamageSource::Adjacent);
    if (damage == DamageSource::PropellerCombo || _isReferencedMultiSizeCellOverlayType) return false;
    if (BackgroundCount < 1 && TntCount < 1 && IvyCount < 1) return false;
    return HasAny(ApplicableDamageSource(), damage);
}

void Cell::AddTile(const Match3::Tile& tile) {
    if (Tile) M3Debug::LogError("Trying to add tile where it already exists");
    Tile._tile = tile;
}

void Cell::ReplaceTile(Match3::Tile tile) {
    // The id must be read before the old tile is overwritten. In an empty cell the new tile keeps
    // its own.
    if (Tile) tile.Id = Tile->Id;
    Tile._tile = tile;
}

// Without a source, `HitSourceUid` becomes -1 on either branch.
void Cell::HardRemoveTile(int busyTime) { HardRemoveTile(busyTime, DamageSource::None, -1); }

void Cell::HardRemoveTile(int busyTime, DamageSource damageSource, int hitSourceUid) {
    if (!Tile) return;
    // The tile is asked before it is reset below.
    HitSourceUid = Tile->IsAffectingCellState(damageSource, true) ? -1 : hitSourceUid;
    Tile._tile.reset();
    // A longer wait is not cut short: 3 with a `busyTime` of 1 stays 3. A negative time counts as
    // 0.
    IsBusy = std::max({IsBusy, busyTime, 0});
}

void Cell::UpdateCellBackgroundState() {
    // One layer is handled per call, ivy first. When ivy goes, petals or background under it wait
    // for the next call.
    if (Is(CellState::Ivy)) {
        if (IvyCount == 0) Remove(CellState::Ivy);
    } else if (IsPetal()) {
        if (BackgroundCount == 0) Remove(CellState::Petal);
    } else if (IsBackState()) {
        // Both flags are cleared directly, because `Remove` expects one at a time and would log an
        // error. A count that fell from 2 to 1 turns `BackDouble` into `BackOne`.
        State &= ~(CellState::BackOne | CellState::BackDouble);
        Add(BackgroundCount == 2 ? CellState::BackDouble : BackgroundCount == 1 ? CellState::BackOne : CellState::None);
    } else {
        Remove(CellState::FlagEnd);
    }
}

void Cell::UpdateDestructibleWalls() {
    // The flag stays while any side still takes hits.
    if (Is(CellState::DestructibleWall) && !HasDestructibleWall()) Remove(CellState::DestructibleWall);
}

bool Cell::HasDestructibleWall() const {
    return std::ranges::any_of(DestructibleWalls.Counts, [](int count) { return count > 0; });
}

int Cell::GetDestructibleWallCount() const {
    // Hits are summed over the sides: N:2 and E:1 give 3.
    return std::accumulate(DestructibleWalls.Counts.begin(), DestructibleWalls.Counts.end(), 0);
}

void Cell::AddWall(CardinalDirections sides) {
    Walls |= sides;
    // `HasAnyWall` looks at the flag first, so sides without it would not block.
    Add(CellState::Wall);
}

void Cell::AddInvisibleWall(CardinalDirections sides) {
    InvisibleWalls |= sides;
    Add(CellState::InvisibleWall);
}

void Cell::RemoveWall(CardinalDirections sides) {
    Walls &= ~sides;
    // The flag goes with the last side: taking N from N and E leaves E and the flag.
    if (Walls == CardinalDirections::None) Remove(CellState::Wall);
}

void Cell::RemoveInvisibleWall(CardinalDirections sides) {
    InvisibleWalls &= ~sides;
    if (InvisibleWalls == CardinalDirections::None) Remove(CellState::InvisibleWall);
}

void Cell::RemoveTeleport(Grid& grid) {
    if (IsNoneOf(CellState::TeleportStart | CellState::TeleportEnd)) return;
    const bool isEntry = Is(CellState::TeleportStart);
    // Copied before the flags go, since `Remove` also resets `Teleport` and the partner's position
    // would be lost. Without a link the coordinates are `OutOfGrid`.
    const CellTeleport link = Teleport.value_or(CellTeleport{});
    const Match3::Coords partnerCoords = isEntry ? link.EndCoords : link.StartCoords;
    // Through the board's setters, which note both ends for the readers of its notes.
    grid.RemoveState(*this, isEntry ? CellState::TeleportStart : CellState::TeleportEnd);
    if (Cell* partner = grid.GetCell(partnerCoords)) {
        grid.RemoveState(*partner, isEntry ? CellState::TeleportEnd : CellState::TeleportStart);
    } else {
        BDebug::LogError(LogCat::Match3, "Cell is null in RemoveTeleport on coords: {}", partnerCoords.ToString());
    }
}

// The member pointer picks the tile's text form, so both public methods share one layout. It is
// called only when a tile exists.
static std::string Describe(const Cell& cell, std::string (Tile::*tileText)() const) {
    return fmt::format("{{{} CellState={} {}}}", cell.Coords.ToString(), QFN::ToString(cell.State),
                       cell.Tile ? (*cell.Tile.*tileText)() : "[No]");
}

std::string Cell::ToString() const { return Describe(*this, &Match3::Tile::ToStringWithOrigin); }

std::string Cell::ToConsole() const { return Describe(*this, &Match3::Tile::ToConsole); }

}  // namespace QFN::Match3
