/*
 * Collects the power-ups of a batch of matches in two steps: `GetOrCreateSpecialTile` builds one
 * and notes its id as immune for each match behind it, then `AddTileToSpawn` registers it unless
 * its cell is taken. Immune lists are shared with the hits, so `Clear` drops only the references,
 * and a list is filled again once nobody else holds it. Formation lists have one owner and return
 * through a free list.
 */
#include "match3/engine/SpecialTileCalculationResult.h"

#include "match3/model/TileFactory.h"

namespace QFN::Match3 {
namespace {

/// The last of the lists that `free` holds, else a new one.
template <class List>
List TakeFree(std::vector<List>& free) {
    if (free.empty()) return List();
    List list = std::move(free.back());
    free.pop_back();
    return list;
}

}  // namespace

Tile CreatePowerUp(TileSpeciality speciality, int id, TileOrigin origin) {
    switch (speciality) {
        case TileSpeciality::RowBreaker:
        case TileSpeciality::ColumnBreaker: return TileFactory::CreateLineBreaker(id, origin, speciality);
        case TileSpeciality::Bomb: return TileFactory::CreateBomb(id, origin);
        case TileSpeciality::ColorBomb: return TileFactory::CreateColorBomb(id, origin);
        case TileSpeciality::Propeller: return TileFactory::CreatePropeller(id, origin);
        default: throw std::out_of_range(fmt::format("[CreatePowerUp] {} is not a power-up", speciality));
    }
}

bool SpecialTileCalculationResult::ContainsCornerMatch(const Match& match) const {
    return std::ranges::find(_cornerMatches, match) != _cornerMatches.end();
}

ImmuneTiles SpecialTileCalculationResult::GetImmuneTilesForMatch(const Match& match) const {
    for (const auto& [formed, tileIds] : _immuneTiles) {
        // Hands out the shared list itself, so an id noted later for the same match shows up in it
        // too. A match that made no power-up gives null, not an empty list.
        if (formed == match) return tileIds;
    }
    return nullptr;
}

ImmuneTiles SpecialTileCalculationResult::GetTilesImmuneToSpecial(const Grid& grid) const {
    if (_immuneTiles.empty()) return nullptr;
    auto immune = std::make_shared<std::vector<int>>();
    for (const auto& [match, tileIds] : _immuneTiles) {
        for (const Coords coords : match.GetAllCoords()) {
            // Tiles are read from the board as it is now, so a cell already cleared adds nothing.
            // A tile where two matches cross is listed twice, which does not matter for a lookup.
            if (const Tile* tile = grid.GetTile(coords)) immune->push_back(tile->Id);
        }
        immune->insert(immune->end(), tileIds->begin(), tileIds->end());
    }
    return immune;
}

Coords SpecialTileCalculationResult::GetSourceCoordIfAny(Coords coords) const {
    for (const auto& [tile, formation] : _tilesToSpawn) {
        if (std::ranges::find(formation, coords) != formation.end()) return tile.Origin.Cell;
    }
    return coords;
}

auto SpecialTileCalculationResult::RegisteredAt(Coords coords) const -> const NewPowerUp* {
    for (const NewPowerUp& powerUp : _tilesToSpawn) {
        if (powerUp.Tile.Origin.Cell == coords) return &powerUp;
    }
    return nullptr;
}

auto SpecialTileCalculationResult::GetOrCreateSpecialTile(Grid& grid, Coords coords,
                                                          TileSpeciality possibleNewSpeciality,
                                                          std::span<const Match> matches) -> NewPowerUp {
    const NewPowerUp* registered = RegisteredAt(coords);
    // Only a strictly higher rank returns early. At equal rank a power-up is still built and its
    // id noted as immune, yet `AddTileToSpawn` keeps the first.
    if (registered && GetSpawnPriority(registered->Tile.Speciality) > GetSpawnPriority(possibleNewSpeciality)) {
        return {registered->Tile, {}};
    }
    // A second power-up for a cell is never placed, so it spends no id.
    const int id = registered ? grid.TilesSpawnedCount : grid.NextTileId();
    if (GetSpawnPriority(possibleNewSpeciality) == 0) {
        throw std::out_of_range(
            fmt::format("[SpecialTileCalculationResult] possibleNewSpeciality: {}", possibleNewSpeciality));
    }
    NewPowerUp powerUp{CreatePowerUp(possibleNewSpeciality, id, {Creator::Match, coords}), TakeFree(_freeFormations)};
    std::size_t cells = 0;
    // An upper bound, since crossing matches share cells: two of length 3 that cross reserve 6 and
    // fill 5. A negative length would wrap to a huge size, hence the clamp.
    for (const Match& match : matches) cells += std::size_t(std::max(match.Length, 0));
    powerUp.FormationCoords.reserve(cells);
    BoardMask formation;
    for (const Match& match : matches) {
        auto immune = std::ranges::find_if(_immuneTiles, [&](const auto& entry) { return entry.first == match; });
        // `emplace` may move the entries to new memory, so the iterator is taken anew from its
        // result.
        if (immune == _immuneTiles.end()) immune = _immuneTiles.emplace(immune, match, TakeImmuneList());
        immune->second->push_back(id);
        for (const Coords cell : match.GetAllCoords()) {
            if (formation.Add(cell)) powerUp.FormationCoords.push_back(cell);
        }
    }
    return powerUp;
}

std::shared_ptr<std::vector<int>> SpecialTileCalculationResult::TakeImmuneList() {
    // A list that a hit of an earlier batch still holds, or another copy of the result, stays as it is.
    for (const std::shared_ptr<std::vector<int>>& list : _immuneLists) {
        // `_immuneLists` is itself one owner, so a count of 1 means that the list is free. When
        // all the kept ones are in use, the new list is not kept and dies with its last holder.
        if (list.use_count() > 1) continue;
        list->clear();
        return list;
    }
    auto list = std::make_shared<std::vector<int>>();
    if (_immuneLists.size() < KeptImmuneLists) _immuneLists.push_back(list);
    return list;
}

void SpecialTileCalculationResult::Clear() {
    for (NewPowerUp& powerUp : _tilesToSpawn) Discard(std::move(powerUp));
    _tilesToSpawn.clear();
    _immuneTiles.clear();
    _cornerMatches.clear();
    _allFormationCoords = {};
}

void SpecialTileCalculationResult::Discard(NewPowerUp&& powerUp) {
    // The early return of `GetOrCreateSpecialTile` carries a formation without memory, which is
    // not worth keeping.
    if (powerUp.FormationCoords.capacity() == 0) return;
    powerUp.FormationCoords.clear();
    _freeFormations.push_back(std::move(powerUp.FormationCoords));
}

void SpecialTileCalculationResult::AddTileToSpawn(NewPowerUp powerUp) {
    if (RegisteredAt(powerUp.Tile.Origin.Cell)) return Discard(std::move(powerUp));
    // Must run before the move below empties the formation. The cells of a rejected power-up never
    // get here, so `HashFormationCoord` does not report them.
    for (const Coords coords : powerUp.FormationCoords) _allFormationCoords.Add(coords);
    _tilesToSpawn.push_back(std::move(powerUp));
}

}  // namespace QFN::Match3
