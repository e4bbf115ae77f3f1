/*
 * Each match found in one scan of the board is broken by trying a new kind on its tiles, middle
 * first, with one shared bag supplying the kinds, and a last scan decides the answer.
 */
#include "level_tools/AutoMatchResolveSystem.h"

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/TileKindsBag.h"

namespace QFN::Match3::AutoMatchResolveSystem {
namespace {

bool IsResolved(const Match& match, const Grid& grid) {
    int run = 0;
    // Counts neighbours in the match's own order; a gap sets the run back to 0, so kinds A A B A A
    // pass and A A A fails.
    for (const Coords coords : match.GetAllCoords()) {
        run = grid.IsKindAt(coords, match.Kind) ? run + 1 : 0;
        if (run == 3) return false;
    }
    return true;
}

/// A success leaves the bag thinned out, and the next match starts from that.
bool Resolve(const Match& match, Grid& grid, TileKindsBag& bag, RandomSystem& random) {
    for (const Coords coords : match.GetAllCoordsStartingInTheMiddle()) {
        bag.Remove(match.Kind);
        bag.RemoveTileKindsWithMatch(grid, coords);
        if (!bag.IsEmpty()) {
            grid.MutableTile(coords)->Kind = bag.GetRandomKind(random);
            if (IsResolved(match, grid)) return true;
        }
        bag.Reset();
    }
    return false;
}

}  // namespace

bool Resolve(Grid& grid, std::span<const TileKinds> usedKinds, RandomSystem& random) {
    TileKindsBag bag(usedKinds);
    bool resolvedAll = true;
    // The search runs once, before any recolouring.
    for (const Match& match : SearchMatchesSystem::FindAllMatches(grid))
        resolvedAll &= Resolve(match, grid, bag, random);
    return resolvedAll && SearchMatchesSystem::AreNoMatches(grid);
}

}  // namespace QFN::Match3::AutoMatchResolveSystem
