#pragma once

#include "match3/model/BoardMask.h"
#include "match3/model/CardinalDirections.h"
#include "match3/model/TileTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace QFN::Match3 {

/// The power-up behind a hit. Two infos are equal when they describe the same shot.
struct BoltInfo {
    int BoltId = 0;
    bool IsCombo = false;
    bool operator==(const BoltInfo& other) const { return BoltId == other.BoltId; }
};

struct BombInfo {
    int BombId = 0;
    bool FromBolt = false;
    bool operator==(const BombInfo& other) const { return BombId == other.BombId; }
};

struct LineBreakerInfo {
    int Id = 0;
    CardinalDirections Direction = CardinalDirections::None;
    Coords OriginCoords;
    bool operator==(const LineBreakerInfo& other) const { return Id == other.Id && Direction == other.Direction; }
};

struct PropellerInfo {
    int PropellerId = 0;
    bool operator==(const PropellerInfo&) const = default;
};

struct SkunkHitInfo {
    int SkunkHitId = 0;
    bool operator==(const SkunkHitInfo&) const = default;
};

struct TukTukInfo {
    int Id = 0;
    CardinalDirections Direction = CardinalDirections::None;
    bool operator==(const TukTukInfo&) const = default;
};

struct WhirlpoolInfo {
    int WhirlpoolId = 0;
    bool operator==(const WhirlpoolInfo&) const = default;
};

using IBoostInfo = std::variant<std::monostate, BoltInfo, BombInfo, LineBreakerInfo, PropellerInfo, SkunkHitInfo,
                                TukTukInfo, WhirlpoolInfo>;

/// Names one lightning bolt's landing: one action announces it and others wait for it.
/// `Id` is for diagnostics and may repeat; the whole value is unique within an attempt.
struct WaitLink {
    int Id = 0;
    int BoltId = 0;
    int Index = 0;
    auto operator<=>(const WaitLink&) const = default;
};

/// How and by what a cell was hit. Actions carry it so that the playback can wait for the hit's source to arrive.
struct HitWaitParams {
    Match3::Coords Coords{};
    Match3::Coords SourceCoords{};
    Match3::DamageSource DamageSource = Match3::DamageSource::None;
    IBoostInfo BoostInfo{};
    std::optional<WaitLink> OptionalWaitLink{};
    /// For a match hit, the ids of the match's loose tiles.
    InlineVector<int, MaxBoardSide> MatchIds{};
    int HitSourceUid = 0;
    int HitDistance = 0;
    /// For a match hit, how many cells of each colour were matched in the same sub-step.
    std::array<std::uint8_t, 8> SameTileMatchSet{};

    /// The boost info when it is of that kind, else null.
    template <class Info>
    [[nodiscard]] const Info* Boost() const {
        return std::get_if<Info>(&BoostInfo);
    }
    [[nodiscard]] int SameTileCount(TileKinds kind) const;
    /// The origin's X of a horizontal arrow, the origin's Y of any other line breaker hit, else 0.
    [[nodiscard]] int GetAdditionalSaltValue() const;
};

/// Empty where no hit caused the change.
using OptionalHit = std::optional<HitWaitParams>;

[[nodiscard]] inline DamageSource SourceOf(const OptionalHit& hit) {
    return hit ? hit->DamageSource : DamageSource::None;
}

}  // namespace QFN::Match3
