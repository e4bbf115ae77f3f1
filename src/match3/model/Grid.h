#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "match3/model/Cell.h"
#include "match3/model/M3Debug.h"
#include "match3/model/RandomSystem.h"

namespace QFN::Match3 {

/// Some cells of one board, by reference: `for (Cell& cell : grid.GetCellsInRow(y))`. `CellType` is `Cell` or
/// `const Cell`. Valid while no cell is added to the board or removed from it.
template <class CellType>
class CellRange {
public:
    using Slots = InlineVector<std::uint8_t, MaxBoardCells>;

    struct Iterator {
        using value_type = Cell;
        using difference_type = std::ptrdiff_t;

        CellType* Storage = nullptr;
        const std::uint8_t* Slot = nullptr;

        CellType& operator*() const { return Storage[*Slot]; }
        CellType* operator->() const { return Storage + *Slot; }
        Iterator& operator++() { return ++Slot, *this; }
        Iterator& operator--() { return --Slot, *this; }
        Iterator operator++(int) { return {Storage, Slot++}; }
        Iterator operator--(int) { return {Storage, Slot--}; }
        /// Iterators of one range share their storage.
        bool operator==(const Iterator& other) const { return Slot == other.Slot; }
    };

    CellRange(CellType* storage, const Slots& slots) : _storage(storage), _slots(slots) {}

    Iterator begin() const { return {_storage, _slots.begin()}; }
    Iterator end() const { return {_storage, _slots.end()}; }
    [[nodiscard]] std::size_t size() const { return _slots.size(); }
    [[nodiscard]] bool empty() const { return _slots.empty(); }
    CellType& operator[](std::size_t index) const { return _storage[_slots[index]]; }

    [[nodiscard]] bool Any(auto predicate) const { return std::ranges::any_of(*this, predicate); }

private:
    CellType* _storage;
    Slots _slots;
};

/// The board of a level: up to 11 by 11 positions, each a cell or a hole. Level play owns the live board, and every
/// simulation works on a clone. Cells lie in one block of memory, keep their addresses while the board lives (moves
/// of the board included, `RemoveCell` excepted), and share nothing with the cells of a copy.
class Grid {
    using Slots = CellRange<Cell>::Slots;

public:
    static constexpr int MaxDimensionX = MaxBoardSide;
    static constexpr int MaxDimensionY = MaxBoardSide;
    /// The diagonal of the largest board.
    static constexpr float MaxDistance = 15.556349f;

    /// Told of every hit cell while a propeller looks for targets. A copy of the board has no listener.
    struct HitListener : std::function<void(const Cell&)> {
        using function::operator=;
        HitListener() = default;
        HitListener(const HitListener&) noexcept : function() {}
        HitListener& operator=(const HitListener&) noexcept { return *this; }
        // Without it a board moved into this one would take the other's listener, wrapped in a function that is never
        // empty: one that throws when the board reports a hit with no propeller listening.
        HitListener& operator=(HitListener&&) noexcept { return *this; }
    };

    struct Bounds {
        Coords Min;
        Coords Max;
    };

    /// Tells boards apart in the console: every board that is made, copies included, takes the next number of the
    /// process, from 0.
    class UniqueId {
    public:
        UniqueId() = default;
        UniqueId(const UniqueId&) noexcept {}
        UniqueId& operator=(const UniqueId&) noexcept {
            _value = Next();
            return *this;
        }
        [[nodiscard]] int Value() const { return _value; }

    private:
        static int Next() {
            static std::atomic<int> made = 0;
            return made++;
        }
        int _value = Next();
    };

    int Width = 0;
    int Height = 0;
    /// The id of the next tile.
    int TilesSpawnedCount = 0;
    std::string DebugCurrentLevelUid;
    HitListener OnHitToCell;
    UniqueId GridUniqueId;

    Grid() : Grid(0, 0) {}
    Grid(int width, int height, int tilesSpawnedCount = 0);

    /// An independent copy, with the multi-cell links and the sides to which cells slide first.
    [[nodiscard]] Grid Clone() const;
    /// Readies this board for a new move as `Clone` readies its copy: a main cell forgets the piece that has left.
    void ForgetGonePieces();
    /// Clears every cell's `HitSourceUid` for a new move. The cells are walked as they are stored, with no copy of an
    /// order: the outcome does not hang on it, and a hit's source is no note of the board's.
    void ForgetHitSources() {
        for (Cell& cell : _cells) cell.HitSourceUid = 0;
    }
    /// A copy in which every shuffleable tile has lost its colour.
    [[nodiscard]] Grid CloneIntoUndefinedShuffleable() const;

    /// Throws when the position does not fit the largest board or is taken. Call `SortCells` after the last cell.
    Cell& CreateCell(Coords coords) { return AddCell(Cell(coords)); }
    Cell& AddCell(const Cell& cell);
    void RemoveCell(Coords coords);
    /// Puts `Cells()` in board order.
    void SortCells();
    /// Whether `Cells()` stand in board order as `SortCells` left them; false tells nothing of their order.
    [[nodiscard]] bool IsSortedInBoardOrder() const { return _isInBoardOrder; }
    /// Reorders `Cells()` by a whole-number key of each cell, read once a cell; stable, and quick when they are
    /// nearly in order.
    void SortCellsBy(auto key) {
        _isInBoardOrder = false;
        _rowOrder.reset();
        std::array<std::uint32_t, MaxBoardCells> keys;
        for (std::size_t slot = 0; slot < _cells.size(); ++slot) keys[slot] = std::uint32_t(key(_cells[slot]));
        for (std::size_t i = 1; i < _order.size(); ++i) {
            for (std::size_t j = i; j > 0 && keys[_order[j]] < keys[_order[j - 1]]; --j) {
                std::swap(_order[j], _order[j - 1]);
            }
        }
    }
    /// Puts `Cells()` row by row from the south, and within a row first the cells for which `first` holds, each
    /// part from the west: what `SortCellsBy` makes of that key, in one pass over the positions. `first` is asked once
    /// a cell.
    void SortCellsByRows(auto first) {
        std::array<std::uint16_t, MaxBoardSide> firsts{};
        for (const Cell& cell : _cells) {
            if (first(cell)) firsts[std::size_t(cell.Coords.Y)] |= std::uint16_t(1u << cell.Coords.X);
        }
        SortCellsByRowBits(firsts);
    }
    /// The same with `first` holding for the cell at (x, y) where bit x of `firsts[y]` is set, without reading a cell.
    void SortCellsByRowBits(const std::array<std::uint16_t, MaxBoardSide>& firsts) {
        _isInBoardOrder = false;
        PlaceRows(firsts);
    }
    [[nodiscard]] int NextTileId() { return TilesSpawnedCount++; }

    [[nodiscard]] Vec2 Size() const { return {float(Width), float(Height)}; }
    [[nodiscard]] bool IsOutsideGridBounds(int x, int y) const {
        // A board's sides are never negative: a negative position compares as a large one.
        return unsigned(x) >= unsigned(Width) || unsigned(y) >= unsigned(Height);
    }
    [[nodiscard]] bool Contains(Coords coords) const { return FitsBoard(coords) && SlotAt(coords) != Hole; }
    /// Null for a hole and off the board.
    [[nodiscard]] const Cell* GetCell(Coords coords) const {
        return IsOutsideGridBounds(coords.X, coords.Y) || SlotAt(coords) == Hole ? nullptr : &_cells[SlotAt(coords)];
    }
    [[nodiscard]] Cell* GetCell(Coords coords) { return Mutable(std::as_const(*this).GetCell(coords)); }
    /// The cell of a position that the caller knows to hold one within the board's size, as a walk over the board's
    /// rows of cells finds it: `GetCell` without its checks.
    [[nodiscard]] const Cell& CellAt(Coords coords) const { return _cells[SlotAt(coords)]; }
    [[nodiscard]] Cell& CellAt(Coords coords) { return _cells[SlotAt(coords)]; }
    /// Null where no tile stands.
    [[nodiscard]] const Tile* GetTile(Coords coords) const {
        const Cell* cell = GetCell(coords);
        return cell && cell->Tile ? &*cell->Tile : nullptr;
    }
    [[nodiscard]] const Cell* FindCellByTileId(int tileId) const;
    [[nodiscard]] Cell* FindCellByTileId(int tileId) { return Mutable(std::as_const(*this).FindCellByTileId(tileId)); }
    /// `Coords::OutOfGrid` when the tile is not on this board.
    [[nodiscard]] Coords GetTileCoords(const Tile& tile) const;

    /// Every cell, in the order of the last sort.
    [[nodiscard]] CellRange<Cell> Cells() { return View(_order); }
    [[nodiscard]] CellRange<const Cell> Cells() const { return View(_order); }
    /// Every cell, in the order in which they were added, with no copy of an order as `Cells()` makes: for a walk
    /// whose outcome does not hang on the cells' order.
    [[nodiscard]] std::span<const Cell> StoredCells() const { return _cells; }
    /// East, south, west, north.
    [[nodiscard]] CellRange<Cell> GetAdjacentCells(Coords coords) { return View(Neighbours(coords)); }
    [[nodiscard]] CellRange<const Cell> GetAdjacentCells(Coords coords) const { return View(Neighbours(coords)); }
    [[nodiscard]] CellRange<Cell> GetCellsInRow(int y) { return View(Area({0, y}, Width, 1)); }
    [[nodiscard]] CellRange<const Cell> GetCellsInRow(int y) const { return View(Area({0, y}, Width, 1)); }
    [[nodiscard]] CellRange<Cell> GetCellsInColl(int x) { return View(Area({x, 0}, 1, Height)); }
    [[nodiscard]] CellRange<const Cell> GetCellsInColl(int x) const { return View(Area({x, 0}, 1, Height)); }
    /// `side / 2` cells each way, column by column from the south-west.
    [[nodiscard]] CellRange<Cell> GetCellsInSquare(Coords coords, int side) { return View(Square(coords, side)); }
    [[nodiscard]] CellRange<const Cell> GetCellsInSquare(Coords coords, int side) const {
        return View(Square(coords, side));
    }
    /// One draw a cell.
    [[nodiscard]] CellRange<Cell> GetCellsInRandomOrder(RandomSystem& random) { return View(Shuffled(random)); }
    [[nodiscard]] CellRange<const Cell> GetCellsInRandomOrder(RandomSystem& random) const {
        return View(Shuffled(random));
    }
    /// One draw; null, and no draw, when no cell qualifies.
    [[nodiscard]] Cell* GetRandomCellWithCustomCondition(RandomSystem& random, auto predicate) {
        InlineVector<Cell*, MaxBoardCells> candidates;
        for (Cell& cell : Cells()) {
            if (predicate(cell)) candidates.push_back(&cell);
        }
        return random.DeterministicRandomInSelf(candidates);
    }
    /// East, south, west, north.
    [[nodiscard]] InlineVector<const Tile*, 4> GetAdjacentTiles(Coords coords) const;
    /// The 3 by 3 block with its centre, row by row from the south-west.
    [[nodiscard]] InlineVector<const Tile*, 9> GetTilesAround(Coords coords) const;

    [[nodiscard]] int CountAllTiles(auto predicate) const {
        return int(std::ranges::count_if(_cells, [&](const Cell& cell) { return cell.Tile && predicate(*cell.Tile); }));
    }
    [[nodiscard]] bool IsAnyTile(auto predicate) const {
        return std::ranges::any_of(_cells, [&](const Cell& cell) { return cell.Tile && predicate(*cell.Tile); });
    }
    /// A drop item, or a cell where one could leave.
    [[nodiscard]] bool HasDropItems() const;
    [[nodiscard]] bool HasAnyUndefinedTile() const;
    [[nodiscard]] bool HasAnyDefinedTile() const;
    /// The most frequent colour of plain tiles; on a tie the one met first, `None` without any.
    [[nodiscard]] TileKinds GetTileKindWithMaxCount(bool checkIfColorBombTargetable) const;
    /// The midpoint of the first and the last cell. Throws for a board without cells.
    [[nodiscard]] Vec2 GetCenterVec2() const;
    /// The corners of the box around the tiles of one colour.
    [[nodiscard]] std::optional<Bounds> GetBoundingRect(TileKinds kind) const;
    [[nodiscard]] bool IsKindAt(Coords coords, TileKinds kind) const;
    [[nodiscard]] bool HasStateAt(Coords coords, TileState anyOf) const;
    [[nodiscard]] bool HasSpecAt(Coords coords, TileSpeciality speciality) const;
    /// The colour that the tiles of both positions share.
    [[nodiscard]] std::optional<TileKinds> IsSameKind(Coords first, Coords second) const;

    /// These four answer false, and change nothing, when a cell that they need is missing. An invisible wall may
    /// face a hole.
    bool AddWallBetween(Coords coords, CardinalDirections direction);
    bool AddInvisibleWallBetween(Coords coords, CardinalDirections direction);
    bool RemoveWallBetween(Coords coords, CardinalDirections direction);
    bool RemoveInvisibleWallBetween(Coords coords, CardinalDirections direction);
    [[nodiscard]] bool HasWallBetween(Coords first, Coords second) const {
        const Cell* a = GetCell(first);
        const Cell* b = GetCell(second);
        return (a && a->HasWallTo(second)) || (b && b->HasWallTo(first));
    }
    /// Whether walls or a hive stop a tile on its way down from `source` to `target`.
    [[nodiscard]] bool IsRouteBlocked(Coords source, Coords target) const;
    bool CreateTeleportFromTo(Coords start, Coords end);
    /// Numbers the teleport pairs from 0, in the order of their entries.
    void RecalculateTeleportIds();

    /// The setters of the cells' tiles. Each notes the cells that it changes in `ChangedCells`, and keeps
    /// `CellsWithTiles`.
    void SetTile(Cell& cell, std::optional<Tile> tile) {
        Note(cell);
        if (tile) NotePlaced(*tile);
        cell.Tile._tile = std::move(tile);
        NoteHeld(cell);
    }
    /// Reports an error when the cell is taken, and replaces its tile.
    void AddTile(Cell& cell, const Tile& tile) {
        Note(cell);
        NotePlaced(tile);
        cell.AddTile(tile);
        NoteHeld(cell);
    }
    /// The new tile takes over the id of the old one.
    void ReplaceTile(Cell& cell, Tile tile) {
        Note(cell);
        NotePlaced(tile);
        cell.ReplaceTile(std::move(tile));
        NoteHeld(cell);
    }
    /// `to` takes the tile of `from`, which is left empty. Answers the tile in its new cell, to change in place.
    Tile& MoveTile(Cell& from, Cell& to) {
        // The places first: the tile's copy could otherwise make the compiler read the cells' positions again.
        const int left = BoardIndex(from.Coords);
        const int reached = BoardIndex(to.Coords);
        _changed.AddIndex(left);
        _changed.AddIndex(reached);
        to.Tile._tile = from.Tile._tile;
        from.Tile._tile.reset();
        _withTiles.RemoveIndex(left);
        _withTiles.AddIndex(reached);
        return *to.Tile._tile;
    }
    void SwapTiles(Cell& first, Cell& second) {
        Note(first);
        Note(second);
        std::swap(first.Tile._tile, second.Tile._tile);
        NoteHeld(first);
        NoteHeld(second);
    }
    /// Takes the tile off without damage and keeps the cell busy. An empty cell stays as it is.
    void HardRemoveTile(Cell& cell, int busyTime) {
        Note(cell);
        cell.HardRemoveTile(busyTime);
        _withTiles.RemoveIndex(BoardIndex(cell.Coords));
    }
    /// The same, remembering the hit unless the tile passes it on to the cell's layers.
    void HardRemoveTile(Cell& cell, int busyTime, DamageSource damageSource, int hitSourceUid) {
        Note(cell);
        cell.HardRemoveTile(busyTime, damageSource, hitSourceUid);
        _withTiles.RemoveIndex(BoardIndex(cell.Coords));
    }
    /// The positions whose cells hold a tile, as the tiles' setters leave them: a count of the tiles, or a test of
    /// many cells at once for one, without a look at each cell.
    [[nodiscard]] const BoardMask& CellsWithTiles() const { return _withTiles; }
    /// The tile of a cell that has one, to change in place.
    [[nodiscard]] Tile& MutableTile(Cell& cell) {
        Note(cell);
        return *cell.Tile._tile;
    }
    /// Null where no tile stands.
    [[nodiscard]] Tile* MutableTile(Coords coords) {
        Cell* cell = GetCell(coords);
        return cell && cell->Tile ? &MutableTile(*cell) : nullptr;
    }
    /// The setters of the cells' flags (`State`), with the teleport, walls and layers that go with a flag. Each notes
    /// the cell in `ChangedCells`, as the tiles' setters do, so that a reader that keeps what it read of the flags (the
    /// kept colours' ivy, the assist's tally of grass and petals) reads again only the cells noted.
    void AddState(Cell& cell, CellState state) {
        Note(cell);
        _piecesMayHaveCome = _piecesMayHaveCome || HasAny(state, CellState::Tnt);
        cell.Add(state);
    }
    void RemoveState(Cell& cell, CellState state) {
        Note(cell);
        cell.Remove(state);
    }
    /// Brings the flag of the cell's topmost layer in line with its counter (`Cell::UpdateCellBackgroundState`).
    void UpdateCellBackgroundState(Cell& cell) {
        Note(cell);
        cell.UpdateCellBackgroundState();
    }
    /// Drops the flag of destructible walls from a cell whose walls are all gone (`Cell::UpdateDestructibleWalls`).
    void UpdateDestructibleWalls(Cell& cell) {
        Note(cell);
        cell.UpdateDestructibleWalls();
    }
    /// Where one reader of the board's notes last looked. A reader that keeps what it read of a board (a table of its
    /// colours, the cells that can move) keeps a mark of its own, starting as made, and at each look asks
    /// `TakeChangedCells(mark)`: it reads again the cells answered, or the whole board when nothing is answered. Any
    /// number of readers may look at one board, each in its own time; none takes the notes from another.
    struct ChangeMark {
        int Board = -1;
        std::uint32_t Generation = 0;
    };
    /// The cells whose tiles or flags changed, those added or taken away, those whose walls the board changed, and
    /// those that a multi-cell piece or a TNT overlay began or ceased to cover, since `mark` was last taken on this
    /// board; moves `mark` to now. Nothing for a mark of another board (a copy, and a board assigned another, take a
    /// new `GridUniqueId`), or for one left behind by more than `KeptGenerations` looks of any reader that found notes.
    /// The counts of a cell's layers (the hits that its ivy, grass or walls still take) change without a note until
    /// their flag goes, and so does its busy count: a reader reads those anew wherever it needs them. A debug build
    /// checks at each look that no cell's flags changed unnoted.
    [[nodiscard]] std::optional<BoardMask> TakeChangedCells(ChangeMark& mark);
    /// Enough for the readers that look once a move to find the notes of the move before, through all the looks of
    /// the fall, the searches and the refill in between.
    static constexpr std::uint32_t KeptGenerations = 64;

    /// The positions of the cells for which a question of their tiles and flags alone holds, kept from one look to the
    /// next: found whole at first, on another board and after a gap longer than the notes go back, and otherwise again
    /// only among the cells noted since. A reader that asks of a few cells at each move reads only those that changed.
    /// Only cells within the board's size are found.
    class FollowedCells {
    public:
        /// Those of the board as it stands, for which `holds(cell)` is true; `holds` must be the same at every look.
        const BoardMask& Follow(Grid& grid, auto holds) {
            static constexpr BoardMask Everywhere = BoardMask::Rows(MaxBoardSide, (1u << MaxBoardSide) - 1);
            const std::optional<BoardMask> changed = grid.TakeChangedCells(_mark);
            _cells = changed ? _cells.Without(*changed) | grid.CellsWhere(*changed, holds)
                             : grid.CellsWhere(Everywhere, holds);
#ifndef NDEBUG
            if (const BoardMask whole = grid.CellsWhere(Everywhere, holds); whole != _cells) {
                M3Debug::LogError("The cells that a reader follows differ from those of the board");
                _cells = whole;
            }
#endif
            return _cells;
        }

    private:
        BoardMask _cells;
        ChangeMark _mark;
    };

    /// Calls `visit(coords, cell)` for each position of `positions` in board order, with its cell as `GetCell` finds
    /// it: null for a hole or a position outside the board's size. A walk over the notes by the positions' places.
    void ForEachCellAt(const BoardMask& positions, auto visit) {
        const BoardMask& within = CellsWithinSize();
        positions.ForEachIndex([&](int index) {
            const std::uint8_t slot = _slots[std::size_t(index)];
            visit(BoardCoords(index), slot != Hole && within.HasIndex(index) ? &_cells[slot] : nullptr);
        });
    }
    /// The same visits as `ForEachCellAt`, `visit(index, cell)` with each position's place in the board's tables
    /// (`BoardIndex`) in place of its coordinates, for a reader that keeps its own table by place and would only turn
    /// the coordinates back. Those within the board's size come first, in board order, then those beyond it, each with
    /// null; the size is thus tested once for the whole set, not once a position.
    void ForEachCellAtIndex(const BoardMask& positions, auto visit) {
        const BoardMask& within = CellsWithinSize();
        (positions & within).ForEachIndex([&](int index) {
            const std::uint8_t slot = _slots[std::size_t(index)];
            visit(index, slot != Hole ? &std::as_const(_cells[slot]) : nullptr);
        });
        positions.Without(within).ForEachIndex([&](int index) { visit(index, static_cast<const Cell*>(nullptr)); });
    }
    /// The positions of `positions` that hold a cell within the board's size for which `predicate` holds: what a
    /// reader of the notes finds again among the cells noted, read by their places in the board's tables.
    [[nodiscard]] BoardMask CellsWhere(const BoardMask& positions, auto predicate) {
        BoardMask found;
        (positions & CellsWithinSize()).ForEachIndex([&](int index) {
            const std::uint8_t slot = _slots[std::size_t(index)];
            if (slot != Hole && predicate(std::as_const(_cells[slot]))) found.AddIndex(index);
        });
        return found;
    }
    /// Links every cell under a multi-cell piece or a TNT overlay to its main cell, and flags the cells of bars.
    void RefrehsAllCellsMultisizeCaches();
    /// Whether a cell may hold TNT: false only where the last refresh of the links found no TNT overlay or count, nor
    /// any tile with parameters, as a cell takes TNT only before it is on a board.
    [[nodiscard]] bool MayHoldTnt() const { return _hasPieces; }
    /// The main cell of the piece (or of the TNT overlay) that covers `cell`; `cell` itself when nothing does.
    /// The offset within the piece is `cell.Coords - main.Coords`.
    [[nodiscard]] const Cell& GetMainCellReference(const Cell& cell, bool isCellOverlay = false) const {
        return cell._isCovered ? FindMainCell(cell, isCellOverlay) : cell;
    }
    [[nodiscard]] Cell& GetMainCellReference(Cell& cell, bool isCellOverlay = false) {
        return *Mutable(&std::as_const(*this).GetMainCellReference(std::as_const(cell), isCellOverlay));
    }
    /// The cells of the piece whose main cell this is, column by column from there; empty for any other cell.
    [[nodiscard]] CellRange<Cell> ReferencedCells(const Cell& main) { return View(Covered(main)); }
    [[nodiscard]] CellRange<const Cell> ReferencedCells(const Cell& main) const { return View(Covered(main)); }

    void ReportHitToCell(const Cell& cell) const {
        if (OnHitToCell) OnHitToCell(cell);
    }

    /// One line a row, from the top; `entry` gives the text of a cell, or of a hole for null.
    [[nodiscard]] std::string Draw(const std::function<std::string(const Cell*)>& entry) const;
    [[nodiscard]] std::string ToString() const;

private:
    static constexpr std::uint8_t Hole = 0xFF;

    template <class T>
    static T* Mutable(const T* value) {
        return const_cast<T*>(value);
    }
    [[nodiscard]] std::uint8_t SlotAt(Coords coords) const { return _slots[std::size_t(BoardIndex(coords))]; }
    CellRange<Cell> View(const Slots& slots) { return {_cells.data(), slots}; }
    CellRange<const Cell> View(const Slots& slots) const { return {_cells.data(), slots}; }
    /// Column by column from `corner`; a negative extent runs west or south.
    Slots Area(Coords corner, int columns, int rows) const;
    Slots Square(Coords centre, int side) const;
    Slots Neighbours(Coords coords) const;
    Slots Shuffled(RandomSystem& random) const;
    /// A cell on the board always fits it.
    void Note(const Cell& cell) { _changed.AddOnBoard(cell.Coords); }
    void NoteHeld(const Cell& cell) {
        const int index = BoardIndex(cell.Coords);
        cell.Tile ? _withTiles.AddIndex(index) : _withTiles.RemoveIndex(index);
    }
    /// A tile with parameters may be a piece or a bar, which the next refresh of the links must find.
    void NotePlaced(const Tile& tile) { _piecesMayHaveCome = _piecesMayHaveCome || !tile.Params().empty(); }
    /// False only when the last refresh of the links found nothing to link and nothing can have come since.
    [[nodiscard]] bool MayHaveGainedPieces() const;
#ifndef NDEBUG
    /// Logs an error when a cell's flags differ from those of the last look and the cell is not noted.
    void CheckFlagNotes();
    /// Logs an error when `CellsWithTiles` differs from the cells, and mends it.
    void CheckCellsWithTiles();
#endif
    /// The positions within the board's size.
    const BoardMask& CellsWithinSize();
    /// Puts `_order` row by row from the south, in each row first the cells whose bits `firsts` sets, each part from
    /// the west.
    void PlaceRows(const std::array<std::uint16_t, MaxBoardSide>& firsts);
    Slots Covered(const Cell& main) const { return Area(main.Coords, main._coverX, main._coverY); }
    const Cell& FindMainCell(const Cell& cell, bool isCellOverlay) const;
    void Link(const Cell& main, const Slots& covered);
    bool ChangeWall(Coords coords, CardinalDirections direction, void (Cell::*change)(CardinalDirections),
                    bool needsNeighbour);

    std::vector<Cell> _cells;
    /// By `BoardIndex`: where in `_cells` the cell of a position lies.
    std::array<std::uint8_t, MaxBoardCells> _slots;
    Slots _order;
    /// The notes since the last look that found any; before that, those of each look back to `KeptGenerations`.
    BoardMask _changed;
    /// `CellsWithTiles`.
    BoardMask _withTiles;
    std::uint32_t _generation = 0;
    std::array<BoardMask, KeptGenerations> _earlier;
#ifndef NDEBUG
    /// Each position's flags at the last look, by `BoardIndex`, for `CheckFlagNotes`.
    std::array<CellState, MaxBoardCells> _statesSeen{};
#endif
    bool _hasLinks = false;
    /// Whether a cell may cover others, as a main cell that remembers its piece: false only while none does.
    bool _mayRememberPieces = false;
    /// Whether `_order` is board order, as `SortCells` left it: a board is put back in it after each move and turn.
    bool _isInBoardOrder = false;
    /// How `PlaceRows` last put `_order`, while no cell came or went and no other sort followed, on a board whose cells
    /// all lie within its size: each row's bits, where in `_order` each row begins, and the size. Since a row holds the
    /// same cells at the same place in `_order` until a cell comes or goes, a later placement by rows places again only
    /// the rows whose bits differ: a turn of the fall changes the power-ups of a few rows at most.
    struct RowOrder {
        std::array<std::uint16_t, MaxBoardSide> Firsts{};
        std::array<std::uint8_t, MaxBoardSide> Starts{};
        int Width = 0;
        int Height = 0;
    };
    std::optional<RowOrder> _rowOrder;
    /// The positions within the board's size, for the size that they were worked out for.
    struct WithinSize {
        BoardMask Cells;
        int Width = -1;
        int Height = -1;
    };
    WithinSize _withinSize;
    /// What the last refresh of the links found: any main cell of a TNT overlay or tile with parameters.
    bool _hasPieces = true;
    /// Whether a tile with parameters, the TNT flag or a cell came onto the board since the last refresh of the links,
    /// and `Tile::TilesGivenParams` as that refresh read it.
    bool _piecesMayHaveCome = true;
    std::uint64_t _tilesGivenParamsSeen = 0;
};

inline namespace CardinalDirectionsHelper {

struct ExtrudedStep {
    Coords Target;
    int JumpingThroughGapSize = 0;
};

/// Whether a fall stops here: tiles pass over holes and open water.
[[nodiscard]] inline bool FreeCoordsToMove(const Grid& grid, Coords coords) {
    const Cell* cell = grid.GetCell(coords);
    if (!cell) return false;
    const Cell& main = grid.GetMainCellReference(*cell);
    return main.IsNoneOf(CellState::Water | CellState::FlagEnd) ||
           (main.Tile && main.Tile->IsBlocker() && main.Tile->Speciality != TileSpeciality::Gondola);
}
/// The first position below that stops a fall; row -1 and no gap when there is none.
[[nodiscard]] ExtrudedStep GoSouthDirectionExtruded(Coords coords, const Grid& grid);
/// The first position above that stops a fall; the row above the board when there is none.
[[nodiscard]] Coords GoNorthDirectionExtruded(Coords coords, const Grid& grid);
/// The diagonal neighbour, or the first position below it that stops a fall or leaves the board.
[[nodiscard]] Coords GoDiagDirectionExtruded(Coords coords, const Grid& grid, CardinalDirections diagonal);

}  // namespace CardinalDirectionsHelper

inline namespace CoordsHelper {

/// Adds the position `distance` steps away when the board has a cell there.
void AddElement(BoardMask& set, const Grid& grid, Coords coords, CardinalDirections direction, int distance);

}  // namespace CoordsHelper
}  // namespace QFN::Match3
