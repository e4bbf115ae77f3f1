#include "match3/goals/Reshuffle.h"

#include "log/BDebug.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/TileKindsBag.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {
namespace {

constexpr int ShuffleAttempts = 101;

std::string Listed(const TileKindCounts& counts, bool withCounts) {
    std::string text;
    for (const auto& [kind, count] : counts) {
        text += withCounts ? fmt::format("{} {} ", kind, count) : fmt::format("{} ", kind);
    }
    return text;
}

/// Colours the cells of `deal` that are shuffleable on `grid`, each colour as often as `toDeal` holds it. False when
/// a cell can be given no colour.
bool ShuffleDefine(const Grid& grid, Grid& deal, TileKindCounts& toDeal, RandomSystem& random) {
    static constexpr std::array<float, 8> equalWeights = {1, 1, 1, 1, 1, 1, 1, 1};
    for (const Cell& cell : grid.Cells()) {
        if (!cell.IsShuffable()) continue;
        TileKindsBag::Kinds left;
        for (const auto& [kind, count] : toDeal) left.push_back(kind);
        TileKindsBag bag(left);
        bag.ResetWithoutMatches(deal, cell.Coords);
        const TileKinds kind = bag.WeightedRandomKind(std::span(equalWeights).first(bag.Contents().size()), random);
        if (kind == TileKinds::Error) {
            BDebug::LogError(LogCat::Match3, "Error kind is found in {}", cell.Coords.ToString());
            return false;
        }
        if (toDeal.Count(kind) == 0) {
            throw std::logic_error(fmt::format("ShuffleDefine: {} not found in {}", kind, Listed(toDeal, false)));
        }
        // Only the deal's copy takes the colour: the tiles keep their own and move to a cell of it, so the log's
        // colours are not told of a deal, and the shuffle sets those that it holds back to the moved tiles' own.
        deal.MutableTile(cell.Coords)->Kind = kind;
        toDeal.Add(kind, -1);
    }
    return true;
}

/// One deal onto a fresh copy of `grid`: false when it cannot be dealt or leaves the board without a move or with a
/// match.
bool ShuffleAttempt(const Grid& grid, Grid& deal, bool& dealt, RandomSystem& random) {
    deal = grid.CloneIntoUndefinedShuffleable();
    TileKindCounts toDeal = GroupTileKindsCount(grid);
    dealt = ShuffleDefine(grid, deal, toDeal, random);
    if (!dealt) return false;
    if (!toDeal.empty()) throw std::logic_error("Extra kinds left! " + Listed(toDeal, true));
    return SearchMatchesSystem::AreNoMatches(deal) && SearchMatchesSystem::SearchForAnyPossibleMove(deal, true);
}

using CellsOfKind = std::pair<TileKinds, std::vector<const Cell*>>;

/// The shuffleable cells of each colour, in board order; the most frequent colour first, and of colours as frequent the
/// one met first.
std::vector<CellsOfKind> GroupTileKinds(const Grid& grid) {
    std::vector<CellsOfKind> groups;
    for (TileKindCounts counts = GroupTileKindsCount(grid); !counts.empty();) {
        const auto [kind, count] = counts.MostFrequent();
        counts.Add(kind, -count);
        std::vector<const Cell*>& cells = groups.emplace_back(kind, std::vector<const Cell*>{}).second;
        for (const Cell& cell : grid.Cells()) {
            if (cell.IsShuffable() && cell.IsTileKind(kind)) cells.push_back(&cell);
        }
    }
    return groups;
}

/// The n-th tile of each colour goes to the n-th cell that was dealt that colour, colour by colour in the order of the
/// board's grouping.
std::vector<std::pair<int, Coords>> MovesTo(const Grid& grid, const Grid& deal) {
    const auto dealt = GroupTileKinds(deal);
    std::vector<std::pair<int, Coords>> moves;
    for (const auto& [kind, cells] : GroupTileKinds(grid)) {
        const auto targets = std::ranges::find(dealt, kind, &CellsOfKind::first);
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const bool hasTarget = targets != dealt.end() && index < targets->second.size();
            moves.emplace_back(cells[index]->Tile->Id, hasTarget ? targets->second[index]->Coords : Coords::OutOfGrid);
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
    bool dealt = false;
    for (int attempt = 0; attempt < ShuffleAttempts && !playable; ++attempt) {
        playable = ShuffleAttempt(grid, deal, dealt, random);
    }
    // A refused input changes neither the board nor the log nor the generator, as every other refusal: nothing of it
    // is played, and the board that the simulation hands back must stay the one on screen.
    if (!playable && byBooster) {
        random.SetRandomGenerationValues(before);
        return false;
    }
    if (!dealt) return false;
    GameSimulation& log = handler.Simulation();
    // What the new order sets off must be played after it, and an earlier shuffle of the same move must stay: the
    // board has taken its moves, and a playback without them would put the tiles elsewhere.
    handler.AdvanceTurn(std::max(log.MaxTurn() + 1 - handler.CurrentTurn(), 0));
    handler.AddAction(Actions::ActionShuffle{MovesTo(grid, deal), byBooster}).Execute(grid, log.DefinedTileKinds);
    return playable;
}

}  // namespace QFN::Match3
