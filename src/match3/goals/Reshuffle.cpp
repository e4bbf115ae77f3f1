#include "match3/goals/Reshuffle.h"

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/TileKindsBag.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {
namespace {

constexpr int ShuffleAttempts = 101;

/// Colours the cells of `deal` that are shuffleable on `grid`, each colour as often as it occurs there.
void ShuffleDefine(const Grid& grid, Grid& deal, RandomSystem& random) {
    static constexpr std::array<float, 8> equalWeights = {1, 1, 1, 1, 1, 1, 1, 1};
    TileKindCounts toDeal = GroupTileKindsCount(grid);
    for (const Cell& cell : grid.Cells()) {
        if (!cell.IsShuffable()) continue;
        TileKindsBag::Kinds left;
        for (const auto& [kind, count] : toDeal) left.push_back(kind);
        TileKindsBag bag(left);
        bag.ResetWithoutMatches(deal, cell.Coords);
        const TileKinds kind = bag.WeightedRandomKind(std::span(equalWeights).first(bag.Contents().size()), random);
        deal.GetTile(cell.Coords)->Kind = kind;
        toDeal.Add(kind, -1);
    }
}

/// The n-th tile of each colour goes to the n-th cell that was dealt that colour; the most frequent colour first.
std::vector<std::pair<int, Coords>> MovesTo(const Grid& grid, const Grid& deal) {
    std::vector<std::pair<int, Coords>> moves;
    for (TileKindCounts counts = GroupTileKindsCount(grid); !counts.empty();) {
        const auto [kind, count] = counts.MostFrequent();
        counts.Add(kind, -count);
        std::size_t next = moves.size();
        for (const Cell& cell : grid.Cells()) {
            if (cell.IsShuffable() && cell.IsTileKind(kind)) moves.emplace_back(cell.Tile->Id, Coords::OutOfGrid);
        }
        for (const Cell& cell : deal.Cells()) {
            if (cell.IsShuffable() && cell.IsTileKind(kind)) moves[next++].second = cell.Coords;
        }
    }
    return moves;
}

}  // namespace

TileKindCounts GroupTileKindsCount(const Grid& grid) {
    TileKindCounts counts;
    for (const Cell& cell : grid.Cells()) {
        if (cell.IsShuffable()) counts.Add(cell.Tile->Kind);
    }
    return counts;
}

bool Shuffle(Grid& grid, IRootSimulationHandler& handler, RandomSystem& random, bool byBooster) {
    M3Debug::Disabled = false;
    grid.RefrehsAllCellsMultisizeCaches();
    const NetRandomGenerationValues before = random.GetRandomGenerationValues();
    Grid deal;
    bool playable = false;
    for (int attempt = 0; attempt < ShuffleAttempts && !playable; ++attempt) {
        deal = grid.CloneIntoUndefinedShuffleable();
        ShuffleDefine(grid, deal, random);
        playable = SearchMatchesSystem::AreNoMatches(deal) && SearchMatchesSystem::SearchForAnyPossibleMove(deal, true);
    }
    if (!playable && byBooster) {
        random.SetRandomGenerationValues(before);
        return false;
    }
    GameSimulation& log = handler.Simulation();
    // What the new order sets off must be played after it, and an earlier shuffle of the same move must stay.
    handler.AdvanceTurn(std::max(log.MaxTurn() + 1 - handler.CurrentTurn(), 0));
    handler.AddAction(Actions::ActionShuffle{MovesTo(grid, deal), byBooster}).Execute(grid, log.DefinedTileKinds);
    return playable;
}

}  // namespace QFN::Match3
