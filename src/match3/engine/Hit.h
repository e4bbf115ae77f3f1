#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match3/actions/HitWaitParams.h"
#include "match3/engine/Match3Settings.h"
#include "match3/model/Cell.h"

namespace QFN::Match3 {

/// What a hit fires from its target in place of damaging the tile there.
enum class AdditionalEffect { None, RowClearer, ColumnClearer, SquareClearer };

/// The ids of the tiles that an effect must spare; null for none. Hits with different lists are different hits.
using ImmuneTiles = std::shared_ptr<const std::vector<int>>;

[[nodiscard]] bool IsImmune(const ImmuneTiles& immuneTiles, const Tile& tile);

/// One piece of damage on its way to a cell. Made by `SimulationContext::NewHit` and owned by a `Queue`.
struct Hit {
    /// Null for a hit that picks its target when it is due.
    Cell* Target = nullptr;
    /// What the actions caused by this hit carry. A `HitSourceUid` of -1 is never filtered.
    HitWaitParams Params;
    /// Grows in the order of creation.
    int HitId = 0;
    /// How long the cell stays busy when its tile dies.
    int BusyWait = Match3Settings::BusyTime;
    TileKinds SourceKind = TileKinds::None;
    Match3::AdditionalEffect AdditionalEffect = Match3::AdditionalEffect::None;
    Match3::ImmuneTiles ImmuneTiles;

    [[nodiscard]] DamageSource Source() const { return Params.DamageSource; }
    [[nodiscard]] bool CanApplyDamageToTile() const { return AdditionalEffect == Match3::AdditionalEffect::None; }
    /// The same source hitting the same target the same way; ids, positions, colours and effects take no part.
    bool operator==(const Hit& other) const;
    [[nodiscard]] std::string ToString() const;
};

/// The hit that a match deals a neighbour, which most often lands on a plain tile that takes nothing from it: kept
/// without the fields that such a hit leaves empty, and made a `Hit` only where its target takes it.
struct NeighbourHit {
    static constexpr int BusyWait = Match3Settings::BusyTimeOnStickerRemoval;

    Cell* Target = nullptr;
    int HitId = 0;
    int HitSourceUid = 0;
    TileKinds SourceKind = TileKinds::None;
    /// Where it stands among the due hits of its queue, these and the others together.
    std::size_t Place = 0;

    [[nodiscard]] Hit ToHit() const {
        Hit hit{
            .Target = Target,
            .Params = {.Coords = Target->Coords, .DamageSource = DamageSource::Adjacent, .HitSourceUid = HitSourceUid},
            .HitId = HitId,
            .BusyWait = BusyWait};
        hit.SourceKind = SourceKind;
        return hit;
    }
};

/// What the hit filter remembers of a delivered hit.
struct HitIdentifier {
    Match3::DamageSource DamageSource;
    int HitSourceUid;
    /// -1 for an empty cell.
    int TileId;
    /// Without them, the identifier stands for every cell of the tile.
    std::optional<Coords> TargetCoords;

    [[nodiscard]] bool Covers(Coords coords) const { return !TargetCoords || *TargetCoords == coords; }
    [[nodiscard]] bool Matches(const HitIdentifier& other) const {
        return HitSourceUid == other.HitSourceUid && TileId == other.TileId && DamageSource == other.DamageSource &&
               (!other.TargetCoords || Covers(*other.TargetCoords));
    }
};

}  // namespace QFN::Match3
