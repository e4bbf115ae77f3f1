// The things on the board that are no tiles, and the order in which tiles enter its cells.
#pragma once

#include <array>
#include <limits>
#include <set>
#include <unordered_map>

#include "base/Enum.h"
#include "engine/runtime/Object.h"
#include "match3/actions/LoggedAction.h"
#include "match3/model/BoardMask.h"

namespace QFN::Match3 {

class LineBreakerEffect;

/// A target stands on a cell until the thing that hits it is there. All but the last two keep falling tiles out.
QFN_ENUM(MarkerKind, int, StaticInvisibleOccupier, RocketTarget, TukTukTarget, PropellerTarget, WhirlpoolTarget,
         BoltTarget);

struct BoardMarker {
    static constexpr float UntilDeleted = std::numeric_limits<float>::infinity();

    [[nodiscard]] bool CanBlockRect() const { return Kind < MarkerKind::WhirlpoolTarget; }

    MarkerKind Kind;
    Match3::Coords Coords;
    /// The place in the log of the action that it belongs to. It holds up only the moves that come later, so that
    /// nothing can wait for what waits for it.
    int Priority = 0;
    /// Of the rocket, tuk-tuk, propeller, whirlpool or bolt that it waits for.
    int SourceId = -1;
    float LifeTime = UntilDeleted;
    /// A bolt's target ages only once a hit waits for it.
    bool WaitConditionStarted = false;
};

/// A rocket or a tuk-tuk on its way along a row or a column. Positions are in cells.
struct MovingObject {
    static constexpr float LifeTime = 4;

    /// Never for a cell behind its start.
    [[nodiscard]] bool Passed(Coords coords) const;

    /// The kind of the targets that it clears.
    MarkerKind Hits;
    int SourceId;
    Vec2 Direction;
    Vec2 StartPosition;
    Vec2 Position = StartPosition;
    float Speed = 0;
    float Acceleration = 0;
    float Age = 0;
    /// Null once it has left the screen.
    Ref<LineBreakerEffect> View{};
};

/// Keeps the markers, and lets tiles enter each cell in the order of the log. Owned by the tile tick player.
class BoardObjectFactory {
public:
    void Create(const BoardMarker& marker) { _markers.push_back(marker); }
    void CreateOccupiersOver(float lifeTime, std::span<const Coords> cells, int priority);
    /// Both corners are included.
    void CreateOccupiersOver(float lifeTime, Coords bottomLeft, Coords topRight, int priority);

    /// Without a cell, on any. Null when there is none; valid until the markers change.
    [[nodiscard]] BoardMarker* Find(MarkerKind kind, int sourceId, std::optional<Coords> coords = {});
    void DeleteObjects(auto predicate) { std::erase_if(_markers, predicate); }
    void DeleteObjects(MarkerKind kind, int sourceId);
    void Age(float deltaTime);
    [[nodiscard]] bool Blocks(Coords coords, int tileId) const;

    void MarkBombAsSpawned(int bombId) { _spawnedBombIds.insert(bombId); }
    [[nodiscard]] bool WasBombSpawned(int bombId) const { return _spawnedBombIds.contains(bombId); }

    /// Starts on a new log, and forgets what the last one left.
    void BuildFreeFallTargetPriority(std::span<const LoggedAction> actions);
    /// True, and the next tile's turn has come, when it is this tile's.
    bool TryMoveToCell(int tileId, Coords coords);
    /// Whether a tile is still on its way to the cell, where an action before that place in the log leaves it.
    [[nodiscard]] bool AreThereFutureTargetLocks(Coords coords, int priority) const;
    void RemoveFutureTargetLock(Coords coords, int tileId);
    /// The tiles behind it need not wait for it.
    void NotifyTileRemoved(int tileId);

private:
    struct Entry {
        Match3::Coords Coords;
        int TileId;
        int Priority;
    };
    /// Entries in the order of the log.
    using FreeFallTarget = std::vector<Entry>;

    void AddEntry(const Entry& entry);

    std::vector<BoardMarker> _markers;
    std::set<int> _spawnedBombIds;
    /// The entries still to come, by cell and by tile.
    std::array<FreeFallTarget, MaxBoardCells> _freeFallTargetPriority;
    std::unordered_map<int, std::vector<Entry>> _entriesByTile;
    /// By cell: the last entry of each tile that has yet to arrive.
    std::array<FreeFallTarget, MaxBoardCells> _futureTargetLocks;
};

}  // namespace QFN::Match3
