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

    /// A power-up formed by `matches`, not yet registered; or the tile of the one that the cell already has, when
    /// that ranks higher, without its formation: registering it again changes nothing.
    [[nodiscard]] NewPowerUp GetOrCreateSpecialTile(Grid& grid, Coords coords, TileSpeciality possibleNewSpeciality,
                                                    std::span<const Match> matches);
    /// The first power-up of a cell stays; the memory of one that comes later is kept, as `Discard` keeps it.
    void AddTileToSpawn(NewPowerUp powerUp);
    /// Keeps the memory of the formation of a power-up that is not registered, for the next.
    void Discard(NewPowerUp&& powerUp);
    void AddCornerMatch(const Match& match) { _cornerMatches.push_back(match); }
    /// Empties the result and keeps, for the batches after it, the memory of its lists.
    void Clear();

private:
    /// More than the hits of a move hold at once.
    static constexpr std::size_t KeptImmuneLists = 16;

    [[nodiscard]] const NewPowerUp* RegisteredAt(Coords coords) const;
    /// An empty list for the immune tiles of a match.
    [[nodiscard]] std::shared_ptr<std::vector<int>> TakeImmuneList();

    std::vector<NewPowerUp> _tilesToSpawn;
    BoardMask _allFormationCoords;
    std::vector<std::pair<Match, std::shared_ptr<std::vector<int>>>> _immuneTiles;
    MatchList _cornerMatches;
    /// Every immune list made, up to `KeptImmuneLists`: one that neither the result nor a hit holds is filled again.
    std::vector<std::shared_ptr<std::vector<int>>> _immuneLists;
    /// Empty lists of formations, to be filled again.
    std::vector<std::vector<Coords>> _freeFormations;
};

/// The five power-ups; throws for any other speciality.
[[nodiscard]] Tile CreatePowerUp(TileSpeciality speciality, int id, TileOrigin origin);

}  // namespace QFN::Match3
