/*
 * Draws the colour of one new tile from a set of candidates. The bag starts as a copy of the used
 * colours, loses those that would complete a line, and is then read by a draw that takes nothing
 * out, so it must be reset before it serves another cell. Draws by density or by weights turn
 * their input into one float per colour, in bag order, and share one cumulative walk.
 */
#include "match3/goals/TileKindsBag.h"

#include <numeric>

namespace QFN::Match3 {
namespace {

InlineVector<float, 10> Weigh(const TileKindsBag::Kinds& kinds, auto weightOf) {
    InlineVector<float, 10> weights;
    for (const TileKinds kind : kinds) weights.push_back(weightOf(kind));
    return weights;
}

}  // namespace

void TileKindsBag::SetupUsed(std::span<const TileKinds> usedTileKinds) {
    _usedTileKinds.clear();
    for (const TileKinds kind : usedTileKinds) _usedTileKinds.push_back(kind);
    Reset();
}

void TileKindsBag::Remove(TileKinds kind) {
    // An absent colour is ignored, as one colour may be ruled out by both the row and the column.
    if (const TileKinds* found = std::ranges::find(_bag, kind); found != _bag.end()) _bag.erase(found);
}

TileKinds TileKindsBag::MatchableKind(const Cell* cell) {
    const bool matchable = cell && cell->IsBaseCellMatchable() && IsSpecialMatchable(cell->Tile);
    return matchable ? cell->Tile->Kind : TileKinds::Undefined;
}

void TileKindsBag::RemoveTileKindsWithMatch(const Grid& grid, Coords coords) {
    Line line;
    TileKinds* next = line.data();
    for (const Coords step : {Coords{1, 0}, Coords{0, 1}}) {
        for (const int distance : {-2, -1, 1, 2}) *next++ = MatchableKind(grid.GetCell(coords + distance * step));
    }
    RemoveTileKindsWithMatch(line);
}

void TileKindsBag::RemoveTileKindsWithMatch(const Line& line) {
    // Neighbours in a side sit at -2, -1, 1 and 2, so each equal pair completes a line with the
    // tile between or beside them: Red Red Blue Blue removes both colours. Starting at `side + 1`
    // keeps the row's last entry from being compared with the column's first.
    for (std::size_t side = 0; side < line.size(); side += 4) {
        for (std::size_t i = side + 1; i < side + 4; ++i) {
            if (line[i] == line[i - 1] && line[i] != TileKinds::Undefined) Remove(line[i]);
        }
    }
}

void TileKindsBag::ResetWithoutMatches(const Grid& grid, Coords coords) {
    Reset();
    RemoveTileKindsWithMatch(grid, coords);
    if (IsEmpty()) Reset();
}

void TileKindsBag::ResetWithoutMatches(const Line& line) {
    Reset();
    RemoveTileKindsWithMatch(line);
    if (IsEmpty()) Reset();
}

TileKinds TileKindsBag::GetRandomKind(RandomSystem& random) const {
    if (_bag.size() == 1) return _bag.front();
    return random.DeterministicRandomInSelf(IsEmpty() ? _usedTileKinds : _bag);
}

TileKinds TileKindsBag::GetRandomKindByDensity(const TileKindCounts& density, RandomSystem& random) const {
    if (density.empty()) return GetRandomKind(random);
    // The rarer the colour, the heavier: with Red 5 and Blue 2 the weights are 1 and 4, and a
    // colour not counted weighs 6. The added 1 keeps the densest colour drawable.
    const int densest = density.MostFrequent().Count;
    return WeightedRandomKind(Weigh(_bag, [&](TileKinds kind) { return float(densest - density.Count(kind) + 1); }),
                              random);
}

TileKinds TileKindsBag::GetWeightedRandomKind(const KindWeights& weights, RandomSystem& random) const {
    if (weights.empty()) return GetRandomKind(random);
    return WeightedRandomKind(Weigh(_bag, [&](TileKinds kind) { return weights.GetOr(kind); }), random);
}

TileKinds TileKindsBag::WeightedRandomKind(std::span<const float> weights, RandomSystem& random) const {
    if (IsEmpty()) return TileKinds::Error;
    if (_bag.size() == 1) return _bag.front();
    const float draw = random.Next(std::accumulate(weights.begin(), weights.end(), 0.0f));
    float sum = 0;
    // With weights 1 and 4, a draw of 0.6 picks the first colour and 3 the second.
    for (std::size_t i = 0; i < std::min(weights.size(), _bag.size()); ++i) {
        sum += weights[i];
        if (draw <= sum) return _bag[i];
    }
    return _bag.front();
}

std::string TileKindsBag::ToString() const {
    std::string text = "Bag: ";
    for (const TileKinds kind : _bag) text += QFN::ToString(kind) + " ";
    text += "Used: ";
    for (const TileKinds kind : _usedTileKinds) text += QFN::ToString(kind) + " ";
    return text;
}

}  // namespace QFN::Match3
