#pragma once

#include "base/OrderedMap.h"
#include "match3/model/Grid.h"
#include "match3/model/TileKindCounts.h"

namespace QFN::Match3 {

/// The colours from which one new tile is drawn: refill it, thin it out, draw. A bag of one colour never advances
/// the generator.
class TileKindsBag {
public:
    using Kinds = InlineVector<TileKinds, 10>;
    /// The colours two either side of a tile along its row, then along its column, west and south first;
    /// `TileKinds::Undefined` where no tile can match.
    using Line = std::array<TileKinds, 8>;
    using KindWeights = OrderedMap<TileKinds, float>;

    TileKindsBag() = default;
    explicit TileKindsBag(std::span<const TileKinds> usedTileKinds) { SetupUsed(usedTileKinds); }

    void SetupUsed(std::span<const TileKinds> usedTileKinds);
    void Reset() { _bag = _usedTileKinds; }
    void Remove(TileKinds kind);
    /// Takes out every colour that would make a line of three through `coords`. Squares are not considered.
    void RemoveTileKindsWithMatch(const Grid& grid, Coords coords);
    void RemoveTileKindsWithMatch(const Line& line);
    /// The colour that the line rule sees in a cell; `TileKinds::Undefined` for none.
    [[nodiscard]] static TileKinds MatchableKind(const Cell* cell);
    /// Holds the colours that make no line at `coords`; all of them when each does.
    void ResetWithoutMatches(const Grid& grid, Coords coords);
    void ResetWithoutMatches(const Line& line);

    [[nodiscard]] bool IsEmpty() const { return _bag.empty(); }
    [[nodiscard]] const Kinds& Contents() const { return _bag; }

    /// Uniform; an empty bag draws among all used colours.
    [[nodiscard]] TileKinds GetRandomKind(RandomSystem& random) const;
    /// Prefers the colours that are rare in `density`.
    [[nodiscard]] TileKinds GetRandomKindByDensity(const TileKindCounts& density, RandomSystem& random) const;
    /// Uniform without weights; a colour that the weights lack weighs 0.
    [[nodiscard]] TileKinds GetWeightedRandomKind(const KindWeights& weights, RandomSystem& random) const;
    /// One weight for each colour of the bag. `TileKinds::Error` from an empty bag.
    [[nodiscard]] TileKinds WeightedRandomKind(std::span<const float> weights, RandomSystem& random) const;

    [[nodiscard]] std::string ToString() const;

private:
    Kinds _usedTileKinds;
    Kinds _bag;
};

}  // namespace QFN::Match3
