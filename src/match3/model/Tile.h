#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "match3/model/Coords.h"
#include "match3/model/InlineVector.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {

class Cell;
class Grid;

/// Who made a tile, and in which cell.
struct TileOrigin {
    Creator CreatorType = Creator::None;
    Coords Cell = Coords::OutOfGrid;

    [[nodiscard]] std::string ToString() const;
};

inline constexpr std::size_t MaxTileParams = 12;
using TileParams = InlineVector<TileParam, MaxTileParams>;

/// One piece on the board: a colour, a power-up or a blocker. A plain value that lives inside its cell, so a
/// reference to it names whatever stands in that cell: to follow a piece across moves, keep its `Id`.
class Tile {
public:
    /// The layer counts, in the order in which hits remove them.
    static constexpr std::array ArmorParams = {TileParamEnum::ChainLayerCount, TileParamEnum::IceLayerCount,
                                               TileParamEnum::VaseLayerCount, TileParamEnum::EggLayerCount,
                                               TileParamEnum::FlowerPotLayerCount};

    int Id = 0;
    TileKinds Kind = TileKinds::None;
    TileState State = TileState::None;
    TileSpeciality Speciality = TileSpeciality::None;
    TileAsset Asset = TileAsset::Undefined;
    DamageSource AllowedDamageSource = DamageSource::None;
    BoosterItem BoostersApplicability = BoosterItem::None;
    int Hp = 0;
    TileOrigin Origin;

    Tile() = default;
    /// One hit point, and the speciality, state and weaknesses that go with the asset.
    Tile(int id, TileAsset asset, TileOrigin origin, TileKinds kind, std::span<const TileParam> params = {});

    /// A tile and its copies are the same piece.
    bool operator==(const Tile& other) const { return Id == other.Id; }

    [[nodiscard]] bool Is(TileState state) const { return (State & state) == state; }
    [[nodiscard]] bool IsAnyOf(TileState state) const { return HasAny(State, state); }
    [[nodiscard]] bool IsNoneOf(TileState state) const { return !HasAny(State, state); }
    /// A single modifier brings its full state; a union sets only its own bits.
    void Add(TileState state);
    /// The flags of the speciality and of the remaining modifiers stay.
    void Remove(TileState state);

    /// 0 when absent.
    [[nodiscard]] int GetParam(TileParamEnum param) const {
        for (const TileParam& entry : _params) {
            if (entry.Param == param) return entry.Value;
        }
        return 0;
    }
    [[nodiscard]] bool HasParam(TileParamEnum param) const;
    void SetParam(TileParamEnum param, int value);
    /// How many tiles, in any thread, took their first parameter from `SetParam`. A tile is a plain value and cannot
    /// tell its board that it took one in place; a board whose tiles held none at its last look knows from an unchanged
    /// count that none of them took any since (`Grid::RefrehsAllCellsMultisizeCaches`).
    [[nodiscard]] static std::uint64_t TilesGivenParams() { return _tilesGivenParams.load(std::memory_order_relaxed); }
    /// Drops the parameters that are 0 or below.
    void CleanParams();
    [[nodiscard]] const TileParams& Params() const { return _params; }

    [[nodiscard]] bool IsDead() const { return Hp < 1; }
    void MarkAsDead() { Hp = 0; }
    /// One hit takes sand, an armour layer or a hit point. Answers the sand, or the armour whose last layer went.
    TileState ReduceHitPoints();
    /// False while hit points remain. Otherwise true, after reviving a tile that has lives left.
    bool OnBeforeDieReaction();
    [[nodiscard]] bool HasAnyArmor() const { return ThickestArmor() > 0; }
    [[nodiscard]] bool HasMultipleArmorLayer() const { return ThickestArmor() > 1; }

    [[nodiscard]] bool IsBoost() const { return TileSpecialityHelper::IsBoost(Speciality); }
    [[nodiscard]] bool IsBlocker() const;
    [[nodiscard]] bool CanBeDamagedBy(DamageSource damageSource, TileKinds damageTileKind) const;
    /// Whether a hit on this tile also acts on the layers of its cell.
    [[nodiscard]] bool IsAffectingCellState(DamageSource damageSource, bool tileRemoved) const;
    [[nodiscard]] bool IsRestrictedPerTurn() const;
    [[nodiscard]] bool IsBeehiveEmpty() const { return GetParam(TileParamEnum::BeeHiveOutOfBeesFlag) > 0; }
    [[nodiscard]] bool IsMagicHatEmpty() const { return GetParam(TileParamEnum::MagicHatOutOfRabbitsFlag) > 0; }
    [[nodiscard]] bool IsGondolaReached() const { return GetParam(TileParamEnum::GondolaReached) > 0; }
    /// Whether the item may be used on this tile, standing in `cell`.
    [[nodiscard]] bool CheckApplicability(BoosterItem item, const Cell& cell, const Grid& grid) const;
    [[nodiscard]] static bool IsGondolaBlocked(const Cell& cell, const Grid& grid);

    [[nodiscard]] std::string ToString() const;
    /// With colour tags, and the id padded to `digits`.
    [[nodiscard]] std::string ToColorString(int digits, bool inColor) const;
    [[nodiscard]] std::string ToConsole() const { return ToColorString(0, true); }
    [[nodiscard]] std::string ToStringWithOrigin() const;

private:
    [[nodiscard]] int ThickestArmor() const;
    [[nodiscard]] bool AcceptsColor(TileKinds kind) const;

    TileParams _params;
    static inline std::atomic<std::uint64_t> _tilesGivenParams = 0;
};

inline namespace TileMapper {

/// A plain piece of a real colour.
[[nodiscard]] inline bool IsSimple(const Tile& tile) {
    return tile.Speciality == TileSpeciality::None && IsColored(tile.Kind);
}
[[nodiscard]] inline bool IsMatchable(const Tile& tile) {
    return IsColored(tile.Kind) && tile.IsNoneOf(InTransitionNotMatchable);
}
[[nodiscard]] inline bool IsSpecialMatchable(const Tile& tile) {
    return tile.IsNoneOf(InTransitionNotMatchable) || tile.Speciality == TileSpeciality::ColorBomb;
}
[[nodiscard]] inline bool IsSimple(const std::optional<Tile>& tile) { return tile && IsSimple(*tile); }
[[nodiscard]] inline bool IsMatchable(const std::optional<Tile>& tile) { return tile && IsMatchable(*tile); }
[[nodiscard]] inline bool IsSpecialMatchable(const std::optional<Tile>& tile) {
    return tile && IsSpecialMatchable(*tile);
}

}  // namespace TileMapper
}  // namespace QFN::Match3
