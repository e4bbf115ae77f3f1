// Records of what happens to single tiles: moving, appearing, taking damage and leaving.
//
// Every action is a plain value. `AffectedCoords()` lists the cells that it holds during the playback (a cell may
// be listed twice); a record without that function holds none. `Hit` is what its wait condition is made from.
#pragma once

#include "match3/actions/HitWaitParams.h"
#include "match3/actions/PresentationCues.h"
#include "match3/model/Tile.h"

#include <algorithm>
#include <concepts>
#include <memory_resource>
#include <utility>
#include <vector>

namespace QFN::Match3 {

/// Tile ids with the colours that they were given after they entered the board undefined, by id. A move defines a
/// few tiles, nearly always newer than those that it defined before, so a list in the order of the ids serves.
class DefinedKinds {
public:
    using value_type = std::pair<int, TileKinds>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    TileKinds& operator[](int tileId) {
        if (_entries.empty()) _entries.reserve(TypicalMoveDefinitions);
        auto place = Place(tileId);
        if (place == _entries.end() || place->first != tileId) place = _entries.insert(place, {tileId, TileKinds{}});
        return place->second;
    }
    [[nodiscard]] iterator find(int tileId) {
        const auto place = Place(tileId);
        return place != _entries.end() && place->first == tileId ? place : _entries.end();
    }
    [[nodiscard]] const_iterator find(int tileId) const { return const_cast<DefinedKinds&>(*this).find(tileId); }
    [[nodiscard]] iterator begin() { return _entries.begin(); }
    [[nodiscard]] iterator end() { return _entries.end(); }
    [[nodiscard]] const_iterator begin() const { return _entries.begin(); }
    [[nodiscard]] const_iterator end() const { return _entries.end(); }
    [[nodiscard]] std::size_t size() const { return _entries.size(); }
    [[nodiscard]] bool empty() const { return _entries.empty(); }
    /// Keeps the memory, for a later log.
    void clear() { _entries.clear(); }

private:
    static constexpr std::size_t TypicalMoveDefinitions = 16;

    /// The first entry whose id is not below `tileId`.
    iterator Place(int tileId) {
        if (_entries.empty() || _entries.back().first < tileId) return _entries.end();
        return std::ranges::lower_bound(_entries, tileId, {}, &value_type::first);
    }

    std::vector<value_type> _entries;
};
}  // namespace QFN::Match3

namespace QFN::Match3::Actions {

using CoordsList = std::vector<Coords>;

/// The whole visible fall of one tile. The simulation extends it as the tile goes on falling.
struct ActionPerformTileMovement {
    int TileId;
    Coords StartCoords;
    /// The simulation keeps the cells of its falls in the memory of its log.
    std::pmr::vector<Coords> Path;
    std::optional<Coords> SettleCoords{};
    int Teleportations = 0;

    /// Appends the cell unless the path already ends there.
    void AppendToPath(Coords coords);
    [[nodiscard]] CoordsList AffectedCoords() const { return {StartCoords}; }
};

/// One step of a fall in the board model.
struct ActionMove {
    Coords Start;
    Coords End;
    int TileId;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start, End}; }
};

struct ActionTeleport {
    Coords Start;
    Coords End;
    int TileId;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start, End}; }
};

struct ActionSwapBoth {
    Coords Start;
    Coords End;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start, End}; }
};

/// The wind booster's circling of two tiles; the `ActionSwapBoth` before it changes the board.
struct ActionSwapElegant {
    Coords First;
    Coords Second;
    [[nodiscard]] CoordsList AffectedCoords() const { return {First, Second}; }
};

/// A barrier over several cells.
struct ActionSyncCoords {
    CoordsList Cells;
    [[nodiscard]] CoordsList AffectedCoords() const { return Cells; }
};

struct ActionReplace {
    Coords Start;
    Tile NewTile;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start}; }
};

struct ActionPlaceBooster {
    Coords CellPos;
    /// The booster's place in the order of reveal.
    int Index;
    [[nodiscard]] CoordsList AffectedCoords() const { return {CellPos}; }
};

/// One run of a gondola along its water. `Path` starts at the cell that it leaves.
struct ActionMoveGondola {
    CoordsList Path;
    /// One angle for each step of the path.
    std::vector<int> Orientation;
    Coords GoalCoords;
    /// The gondola as it was before the run.
    Tile Gondola;
    bool GoalCollected;
    OptionalHit Hit;
    bool FastSpeed = false;

    [[nodiscard]] Coords StartCoords() const { return Path.front(); }
    [[nodiscard]] Coords TargetCoords() const { return Path.back(); }
    /// Redirected hits extend only runs of redirected hits, and direct hits only runs of direct hits.
    [[nodiscard]] bool ShouldAppendToPath(const OptionalHit& hit) const;
    void AppendToPath(Coords target, Coords goal, int orientation, bool goalCollected);
    [[nodiscard]] CoordsList AffectedCoords() const { return {StartCoords(), TargetCoords()}; }
};

struct ActionMoveTornadoTiles {
    std::vector<std::pair<Coords, Coords>> FromToCoords;

    /// Moves each tornado onto its target, dropping the tile there and cracking the cell that it left.
    void Execute(Grid& grid) const;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionMoveTukTuk {
    Coords Start;
    int TukTukColor;
    CardinalDirections Direction;
    int TukTukId;
    CoordsList AllCoords;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionShuffle {
    /// Tile ids with the cells that they go to.
    std::vector<std::pair<int, Coords>> Moves;
    bool ByBooster;

    /// Moves the tiles. Colours that the log defined for them are set back to the colours that they really have.
    void Execute(Grid& grid, DefinedKinds& definedTileKinds) const;
};

struct ActionSpawn {
    Coords Start;
    Tile NewTile;
    OptionalHit Hit{};
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start}; }
};

/// The tile's colour may be decided later: the log's `DefinedTileKinds` has the last word.
struct ActionSpawnFromSpawner {
    Coords Spawner;
    Tile NewTile;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Spawner}; }
};

struct ActionAddTile {
    Coords Start;
    Tile NewTile;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start}; }
};

struct ActionAddModifier {
    Coords Target;
    /// Where the modifier comes from, or `Coords::OutOfGrid`.
    Coords Source;
    int TileId;
    TileState Mod;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

/// The flight of a released tile. An `ActionReplace` or `ActionSpawn` at `End` follows it.
struct ActionSpawnTileFromAnotherTile {
    int SourceTileId;
    Coords Start;
    Coords End;
    /// Its asset selects the flight's settings.
    Tile NewTile;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start, End}; }
};

struct ActionRemoveTile {
    ActionRemoveTile(Coords target, const Tile& tile, const OptionalHit& hit);
    /// The same for a hit at hand, which it copies once. A template, so that a `{}` for no hit still means the one
    /// above.
    template <std::same_as<HitWaitParams> Params>
    ActionRemoveTile(Coords target, const Tile& tile, const Params& hit)
        : Target(target), TileId(tile.Id), Speciality(tile.Speciality), State(tile.State), Hit(hit) {}

    Coords Target;
    int TileId;
    TileSpeciality Speciality;
    TileState State;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

struct ActionVisualizeTileDestroy {
    Coords Target;
    int TileId;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

struct ActionRemoveHp {
    Coords Target;
    int TileId;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionRemoveState {
    int TileId;
    Coords Start;
    TileState TargetState;
    OptionalHit Hit;
    GoalType AffectedGoal;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start}; }
};

struct ActionChangeTileParam {
    int TileId;
    Coords Target;
    std::vector<TileParam> Changes;
    OptionalHit Hit{};
    /// The end of an ice or metal bar that broke off.
    std::optional<Coords> SecondCoords{};
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionOpenBowling {
    int TileId;
    Coords Target;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

struct ActionShelfMug {
    int TileId;
    Coords MugCoords;
    CoordsList ShelfCells;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionPlaySkunkHit {
    int UniqueId;
    Coords SkunkPos;
    OptionalHit Hit;
    int SourceTileId;
    /// Chosen after the action was logged.
    std::optional<Coords> TargetCoords{};
    [[nodiscard]] CoordsList AffectedCoords() const { return {SkunkPos, TargetCoords.value_or(SkunkPos)}; }
};

struct ActionReduceTicking {
    Coords Start;
    int Count;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start}; }
};

struct ActionPlayTileAnim {
    Coords Target;
    TileLayerViewAnims Anim;
    float Delay;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

}  // namespace QFN::Match3::Actions
