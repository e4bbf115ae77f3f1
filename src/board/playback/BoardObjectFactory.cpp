/*
 * Decides when a falling tile may enter a cell, using markers that keep tiles out and queues that
 * follow the order of the log. BuildFreeFallTargetPriority must run before a log is played, as it
 * drops old markers and refills the queues. From then on TryMoveToCell takes entries off the
 * front, and Blocks compares a tile's next entry with the markers on the cell.
 */
#include "board/playback/BoardObjectFactory.h"

namespace QFN::Match3 {

using namespace Actions;

// Measures along Direction only, so the cell has to lie on the line of flight. From (2, 0) going
// up, with Position at (2, 3.5), cell (2, 3) gives 3 <= 3.5 and is passed, while (2, 4) is not.
// The start cell gives 0, hence its own test.
bool MovingObject::Passed(Coords coords) const {
    const Vec2 point = coords.ToVector2();
    const float ahead = glm::dot(point - StartPosition, Direction);
    return (ahead > 0 || point == StartPosition) && ahead <= glm::dot(Position - StartPosition, Direction);
}

void BoardObjectFactory::CreateOccupiersOver(float lifeTime, std::span<const Coords> cells, int priority) {
    for (const Coords coords : cells) Create({MarkerKind::StaticInvisibleOccupier, coords, priority, -1, lifeTime});
}

void BoardObjectFactory::CreateOccupiersOver(float lifeTime, Coords bottomLeft, Coords topRight, int priority) {
    for (int x = bottomLeft.X; x <= topRight.X; ++x) {
        for (int y = bottomLeft.Y; y <= topRight.Y; ++y) CreateOccupiersOver(lifeTime, {{Coords{x, y}}}, priority);
    }
}

BoardMarker* BoardObjectFactory::Find(MarkerKind kind, int sourceId, std::optional<Coords> coords) {
    for (BoardMarker& marker : _markers) {
        if (marker.SourceId == sourceId && marker.Kind == kind && (!coords || marker.Coords == *coords)) return &marker;
    }
    return nullptr;
}

void BoardObjectFactory::DeleteObjects(MarkerKind kind, int sourceId) {
    DeleteObjects([&](const BoardMarker& marker) { return marker.Kind == kind && marker.SourceId == sourceId; });
}

void BoardObjectFactory::Age(float deltaTime) {
    // An UntilDeleted life is infinite and stays so after the subtraction, so such markers never
    // run out here.
    for (BoardMarker& marker : _markers) {
        if (marker.Kind != MarkerKind::BoltTarget || marker.WaitConditionStarted) marker.LifeTime -= deltaTime;
    }
    DeleteObjects([](const BoardMarker& marker) { return marker.LifeTime <= 0; });
}

// A tile whose next entry is at 12 is held by a marker of 9 but not by one of 15. A tile with no
// entries left is held by any marker that can block.
bool BoardObjectFactory::Blocks(Coords coords, int tileId) const {
    return std::ranges::any_of(_markers, [&](const BoardMarker& marker) {
        if (marker.Coords != coords || !marker.CanBlockRect()) return false;
        const auto entries = _entriesByTile.find(tileId);
        return entries == _entriesByTile.end() || entries->second.empty() ||
               entries->second.front().Priority > marker.Priority;
    });
}

void BoardObjectFactory::BuildFreeFallTargetPriority(std::span<const LoggedAction> actions) {
    _markers.clear();
    _spawnedBombIds.clear();
    _entriesByTile.clear();
    for (FreeFallTarget& queue : _freeFallTargetPriority) queue.clear();
    for (FreeFallTarget& locks : _futureTargetLocks) locks.clear();

    for (int priority = 0; const LoggedAction& action : actions) {
        if (const auto* move = action.As<ActionMove>()) {
            AddEntry({move->End, move->TileId, priority});
        } else if (const auto* teleport = action.As<ActionTeleport>()) {
            AddEntry({teleport->End, teleport->TileId, priority});
        } else if (const auto* spawn = action.As<ActionSpawnFromSpawner>()) {
            AddEntry({spawn->Spawner, spawn->NewTile.Id, priority});
        } else if (const auto* flight = action.As<ActionSpawnTileFromAnotherTile>()) {
            AddEntry({flight->End, flight->NewTile.Id, priority});
        }
        // Counts the actions without an entry too, so that the number stays the action's index in
        // the log.
        ++priority;
    }
}

void BoardObjectFactory::AddEntry(const Entry& entry) {
    std::vector<Entry>& ofTile = _entriesByTile[entry.TileId];
    // Only a tile's last destination stays locked. If it goes to one cell at 3 and to another at
    // 7, the lock of 3 is dropped here.
    if (!ofTile.empty()) RemoveFutureTargetLock(ofTile.back().Coords, entry.TileId);
    ofTile.push_back(entry);
    _freeFallTargetPriority.at(BoardIndex(entry.Coords)).push_back(entry);
    _futureTargetLocks.at(BoardIndex(entry.Coords)).push_back(entry);
}

bool BoardObjectFactory::TryMoveToCell(int tileId, Coords coords) {
    FreeFallTarget& queue = _freeFallTargetPriority.at(BoardIndex(coords));
    if (queue.empty() || queue.front().TileId != tileId) return false;
    // Has to come before the queue loses its front, which the predicate reads. The lock on the
    // cell is left as it is.
    std::erase_if(_entriesByTile[tileId], [&](const Entry& entry) { return entry.Priority == queue.front().Priority; });
    queue.erase(queue.begin());
    return true;
}

bool BoardObjectFactory::AreThereFutureTargetLocks(Coords coords, int priority) const {
    if (!FitsBoard(coords)) return false;
    const FreeFallTarget& locks = _futureTargetLocks[BoardIndex(coords)];
    return !locks.empty() && locks.front().Priority < priority;
}

void BoardObjectFactory::RemoveFutureTargetLock(Coords coords, int tileId) {
    std::erase_if(_futureTargetLocks.at(BoardIndex(coords)), [&](const Entry& lock) { return lock.TileId == tileId; });
}

void BoardObjectFactory::NotifyTileRemoved(int tileId) {
    const auto isOfTile = [&](const Entry& entry) { return entry.TileId == tileId; };
    for (FreeFallTarget& locks : _futureTargetLocks) std::erase_if(locks, isOfTile);
    // The tile's own entries name the cells whose queues have to be cleaned, so the other queues
    // are not searched.
    if (const auto entries = _entriesByTile.extract(tileId)) {
        for (const Entry& entry : entries.mapped())
            std::erase_if(_freeFallTargetPriority[BoardIndex(entry.Coords)], isOfTile);
    }
}

}  // namespace QFN::Match3
