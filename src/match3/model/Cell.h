#pragma once

#include <array>
#include <optional>
#include <string>

#include "match3/model/BoardMask.h"
#include "match3/model/CardinalDirections.h"
#include "match3/model/Tile.h"

namespace QFN::Match3 {

QFN_FLAGS(CellState, int, None = 0, Spawner = 1, Despawner = 2, TeleportStart = 4, TeleportEnd = 8, Wall = 16,
          BackOne = 32, BackDouble = 64, AssistMarker = 512, IsCracked = 1024, NotShuffable = 2048, Ivy = 4096,
          Tnt = 8192, InvisibleWall = 16384, InvinvibleWhileBusy = 32768, Petal = 65536, IceBar = 131072,
          MetalBar = 262144, DestructibleWall = 524288, Water = 1048576, FlagEnd = 2097152,
          NotAcceptingTiles = IsCracked, HammerTarget = BackOne | BackDouble | Ivy | Petal);

/// The side to which a tile slides first. The numbers are those of `CardinalDirections`.
QFN_ENUM(CellDir, std::uint8_t, SE = 8, SW = 32);

[[nodiscard]] constexpr CellDir Opposite(CellDir side) { return side == CellDir::SE ? CellDir::SW : CellDir::SE; }

/// The pieces whose destruction counts a TNT overlay down.
QFN_ENUM(TntTargetType, int, Simple, BoosterAny, BoosterLineBreaker, BoosterBomb, BoosterBolt, DropItem, Litter, Pinata,
         Sticker, ColorCrate, Watermelon, MoneyBag, Egg, Bird, Sheep, Banana, Monkey, Hen, Chicken, Bee, Mole, Squid,
         Grass, Ivy, Bowling, Bush, Soda, Safe, FlowerPot, IceBar, DynamiteBox, GiantPinata, MetalBar, Shelf, JellyFish,
         GoldenScarab);

/// The hits that the wall on each side of a cell still takes; 0 is no wall.
struct DestructibleWalls {
    /// North, east, west, south.
    std::array<int, 4> Counts{};

    /// Anything but a single straight direction counts as north.
    [[nodiscard]] static constexpr int CardinalToIndex(CardinalDirections side) {
        using enum CardinalDirections;
        return side == E ? 1 : side == W ? 2 : side == S ? 3 : 0;
    }
    [[nodiscard]] static constexpr CardinalDirections IndexToCardinal(int index) {
        return GetAllStraight()[index >= 0 && index < 4 ? std::size_t(index) : 0];
    }
    int& operator[](CardinalDirections side) { return Counts[std::size_t(CardinalToIndex(side))]; }
    int operator[](CardinalDirections side) const { return Counts[std::size_t(CardinalToIndex(side))]; }
    bool operator==(const DestructibleWalls&) const = default;
};

/// One end of a teleport pair. The entry knows only `EndCoords`, the exit only `StartCoords`.
struct CellTeleport {
    Coords StartCoords = Coords::OutOfGrid;
    Coords EndCoords = Coords::OutOfGrid;
    int ColorId = 0;

    bool operator==(const CellTeleport&) const = default;
};

/// A cell's tile, read as an optional tile is read. Only the board changes the tile of one of its cells
/// (`Grid::SetTile` and the setters beside it), so that it can note which cells changed since a reader last looked.
class CellTile {
public:
    [[nodiscard]] bool has_value() const { return _tile.has_value(); }
    explicit operator bool() const { return _tile.has_value(); }
    [[nodiscard]] const Tile& operator*() const { return *_tile; }
    [[nodiscard]] const Tile* operator->() const { return &*_tile; }
    [[nodiscard]] const Tile& value() const { return _tile.value(); }
    operator const std::optional<Tile>&() const { return _tile; }

private:
    friend class Cell;
    friend class Grid;

    std::optional<Tile> _tile;
};

/// One board position: its tile, and the layers, walls and roles that stay when the tile leaves. A plain value
/// owned by its `Grid`, which also resolves the links of multi-cell pieces (`Grid::GetMainCellReference`).
class Cell {
public:
    Match3::Coords Coords;
    CellState State = CellState::None;
    /// Sub-steps during which no tile may enter.
    int IsBusy = 0;
    /// The source of the hit that last removed a tile by force; -1 when it recorded none.
    int HitSourceUid = 0;
    /// Hits left on the background or the petals.
    int BackgroundCount = 0;
    int IvyCount = 0;
    int ShelfMugCount = 0;
    int SpawnerUid = 0;
    CardinalDirections Walls = CardinalDirections::None;
    CardinalDirections InvisibleWalls = CardinalDirections::None;
    Match3::DestructibleWalls DestructibleWalls;
    std::optional<CellTeleport> Teleport;
    /// The TNT overlay that starts here and extends `SizeX` east and `SizeY` north.
    int TntCount = 0;
    int SizeX = 0;
    int SizeY = 0;
    TntTargetType TntTarget = TntTargetType::Simple;
    TileKinds TntKind = TileKinds::None;
    bool IceBarStatus = false;
    bool MetalBarStatus = false;
    Match3::CellDir CellDir = Match3::CellDir::SE;

private:
    friend class Grid;

    bool _isCovered = false;
    bool _isReferencedMultiSizeCellOverlayType = false;
    bool _isCoveredByTile = false;
    /// On a main cell: how many columns and rows its piece covers; negative towards west and south.
    std::int8_t _coverX = 0;
    std::int8_t _coverY = 0;
    /// The main cells of the pieces and overlays that cover this cell.
    BoardMask _mainCells;

public:
    /// Read-only: the board's setters change it.
    CellTile Tile;

    Cell() = default;
    explicit Cell(Match3::Coords coords) : Coords(coords) {}

    [[nodiscard]] bool Is(CellState state) const { return (State & state) == state; }
    [[nodiscard]] bool IsAnyOf(CellState state) const { return HasAny(State, state); }
    [[nodiscard]] bool IsNoneOf(CellState state) const { return !HasAny(State, state); }
    [[nodiscard]] bool IsBackState() const { return IsAnyOf(CellState::BackOne | CellState::BackDouble); }
    [[nodiscard]] bool IsPetal() const { return IsAnyOf(CellState::Petal); }
    void Add(CellState state) { State |= state; }
    /// Clears one flag and drops the walls or the teleport that go with it.
    void Remove(CellState state);
    /// With `excludeSpecialStates`, a cell with a spawner, background, water or the like stays as it is.
    void ClearState(bool excludeSpecialStates);
    void SwitchCellDir() { CellDir = Opposite(CellDir); }

    [[nodiscard]] bool HasTile() const { return Tile.has_value(); }
    [[nodiscard]] bool IsTileKind(TileKinds kind) const { return Tile && Tile->Kind == kind; }
    [[nodiscard]] bool HasSpeciality(TileSpeciality speciality) const { return Tile && Tile->Speciality == speciality; }
    [[nodiscard]] bool HasTileState(TileState anyOf) const { return Tile && Tile->IsAnyOf(anyOf); }
    [[nodiscard]] bool IsBaseCellSwappable() const {
        using enum CellState;
        return IsNoneOf(IsCracked | NotShuffable | Ivy | Water | FlagEnd) && !_isCovered;
    }
    [[nodiscard]] bool IsBaseCellMatchable() const { return IsNoneOf(CellState::Ivy) && !_isCovered; }
    [[nodiscard]] bool IsShuffable() const;
    [[nodiscard]] bool IsSuperBoostable() const { return IsBaseCellMatchable() && IsSimple(Tile); }
    [[nodiscard]] bool IsColorBombTargetable() const { return IsSuperBoostable(); }
    [[nodiscard]] bool CanAcceptTile() const {
        return !Tile && IsBusy <= 0 && IsNoneOf(CellState::NotAcceptingTiles) && !_isCovered;
    }
    [[nodiscard]] bool IsStopsLineBreaker() const { return HasTileState(TileState::StopsLineBreaker); }
    /// Holds a tile that neither armour nor ivy shields.
    [[nodiscard]] bool IsDirectlyInteractable() const { return Tile && !Tile->HasAnyArmor() && IvyCount < 1; }
    [[nodiscard]] bool CanReceiveAdjacentDamageWhenCellIsEmpty() const;
    [[nodiscard]] bool CanReceiveDirectDamageWhenCellIsEmpty() const;
    [[nodiscard]] bool CanCellReceiveDropItemDamage() const { return HasSpeciality(TileSpeciality::DropItem); }
    /// Whether a hit goes to the cell's own layers. `item` matters only under a gondola or a tuk-tuk.
    [[nodiscard]] bool CanCellReceiveDirectDamage(DamageSource damage, const Grid& grid,
                                                  BoosterItem item = BoosterItem::Shovel) const;
    /// Sort key that puts power-ups first.
    [[nodiscard]] int SpecialOrder() const { return Tile && Tile->IsBoost() ? 0 : 1; }

    /// Covered by a multi-cell piece or a TNT overlay; a main cell covers itself.
    [[nodiscard]] bool HasMultiSizeCellReference() const { return _isCovered; }
    [[nodiscard]] bool HasMultiSizeCellReferenceWithCellOverlay() const {
        return _isReferencedMultiSizeCellOverlayType;
    }
    [[nodiscard]] bool HasMultiSizeCellReferenceWithMultiSizeTile() const { return _isCoveredByTile; }
    [[nodiscard]] BoardMask CachedMultiSizeCellsReferences() const { return _mainCells; }
    /// The main cell of a multi-cell piece, or of one that left since the board was last cloned.
    [[nodiscard]] bool HasReferencedCells() const { return _coverX != 0; }

    /// Gives a cell that no board holds yet its tile; `Grid::AddCell` notes the whole cell as changed.
    void SetTileOffBoard(std::optional<Match3::Tile> tile) { Tile._tile = std::move(tile); }

    /// Brings the flag of the topmost layer in line with its counter.
    void UpdateCellBackgroundState();
    void UpdateDestructibleWalls();

    /// A visible, invisible or destructible wall.
    [[nodiscard]] bool HasAnyWall(CardinalDirections sides) const {
        using enum CellState;
        if (IsNoneOf(Wall | InvisibleWall | DestructibleWall)) return false;
        return (Is(Wall) && HasAny(Walls, sides)) || (Is(InvisibleWall) && HasAny(InvisibleWalls, sides)) ||
               (Is(DestructibleWall) && DestructibleWalls[sides] > 0);
    }
    [[nodiscard]] bool HasWallTo(Match3::Coords coords) const {
        return HasAnyWall(GetCardinalDirectionFromCoords(Coords, coords));
    }
    [[nodiscard]] bool HasDestructibleWall() const;
    [[nodiscard]] int GetDestructibleWallCount() const;
    void AddWall(CardinalDirections sides);
    void AddInvisibleWall(CardinalDirections sides);
    void RemoveWall(CardinalDirections sides);
    void RemoveInvisibleWall(CardinalDirections sides);
    /// Dissolves the teleport pair of this cell, which lies on `grid`, at both ends.
    void RemoveTeleport(Grid& grid);

    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToConsole() const;

private:
    [[nodiscard]] DamageSource ApplicableDamageSource() const;

    /// Reports an error when the cell is taken, and replaces its tile.
    void AddTile(const Match3::Tile& tile);
    /// The new tile takes over the id of the old one.
    void ReplaceTile(Match3::Tile tile);
    /// Takes the tile off without damage and keeps the cell busy. An empty cell stays as it is.
    void HardRemoveTile(int busyTime);
    /// The same, remembering the hit unless the tile passes it on to the cell's layers.
    void HardRemoveTile(int busyTime, DamageSource damageSource, int hitSourceUid);
};

static_assert(std::is_trivially_copyable_v<Cell>, "Boards are copied as plain memory");

}  // namespace QFN::Match3
