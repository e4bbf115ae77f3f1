#pragma once

#include <span>
#include <vector>

#include "match3/engine/Hit.h"
#include "match3/model/Match.h"

namespace QFN::Match3 {

/// The power-ups that the matches of one sub-step make, and the tiles that form them.
class SpecialTileCalculationResult {
public:
    struct NewPowerUp {
        /// Its origin names the cell that it goes to.
        Match3::Tile Tile;
        std::vector<Coords> FormationCoords;
    };

    /// In the order made; one a cell at most.
    [[nodiscard]] std::span<const NewPowerUp> TilesToSpawn() const { return _tilesToSpawn; }
    [[nodiscard]] bool IsEmpty() const { return _tilesToSpawn.empty(); }
    [[nodiscard]] bool ContainsCornerMatch(const Match& match) const;
    /// The power-ups made from that match.
    [[nodiscard]] ImmuneTiles GetImmuneTilesForMatch(const Match& match) const;
    /// The new power-ups and the tiles of the matches that make them.
    [[nodiscard]] ImmuneTiles GetTilesImmuneToSpecial(const Grid& grid) const;
    [[nodiscard]] bool HashFormationCoord(Coords coords) const { return _allFormationCoords.Contains(coords); }
    /// The cell of the first power-up that `coords` helps to form, else `coords`.
    [[nodiscard]] Coords GetSourceCoordIfAny(Coords coords) const;

    /// A power-up formed by `matches`, not yet registered; or the one that the cell already has, when that ranks
    /// higher.
    [[nodiscard]] NewPowerUp GetOrCreateSpecialTile(Grid& grid, Coords coords, TileSpeciality possibleNewSpeciality,
                                                    std::span<const Match> matches);
    /// The first power-up of a cell stays.
    void AddTileToSpawn(NewPowerUp powerUp);
    void AddCornerMatch(const Match& match) { _cornerMatches.push_back(match); }
    /// Empties the result and keeps, for the batches after it, the memory of its lists, and of its immune lists those
    /// that no hit holds any more.
    void Clear();

private:
    [[nodiscard]] const NewPowerUp* RegisteredAt(Coords coords) const;

    std::vector<NewPowerUp> _tilesToSpawn;
    BoardMask _allFormationCoords;
    std::vector<std::pair<Match, std::shared_ptr<std::vector<int>>>> _immuneTiles;
    MatchList _cornerMatches;
    /// Empty lists, of immune tiles that nothing else holds and of formations, to be filled again.
    std::vector<std::shared_ptr<std::vector<int>>> _freeImmuneLists;
    std::vector<std::vector<Coords>> _freeFormations;
};

/// The five power-ups; throws for any other speciality.
[[nodiscard]] Tile CreatePowerUp(TileSpeciality speciality, int id, TileOrigin origin);

}  // namespace QFN::Match3
