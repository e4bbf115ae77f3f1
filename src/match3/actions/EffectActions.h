// Records of power-ups going off, of booster items, and of the pauses and titles that pace the playback.
#pragma once

#include "base/ImpactPreset.h"
#include "match3/actions/TileActions.h"
#include "match3/model/InlineVector.h"

#include <string>

namespace QFN::Match3::Actions {

struct ActionBomb {
    int BombId;
    Coords Origin;
    int Radius;
    TileKinds Kind;
    /// Includes positions off the board. The simulation keeps it in the memory of its log.
    std::pmr::vector<Coords> DamageArea;
    OptionalHit Hit;

    [[nodiscard]] bool IsFromBoltOrBomb() const;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Origin}; }
};

/// A direction that a rocket fires in, with the distance to the first position off the board that way.
struct RocketFlight {
    CardinalDirections Direction;
    int Distance;
    bool operator==(const RocketFlight&) const = default;
};

struct ActionLinebreakers {
    Coords Origin;
    /// Each firing direction once, shortest first: held in the record, so that a rocket's record allocates nothing.
    InlineVector<RocketFlight, 4> Distances;
    int RocketId;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Origin}; }
};

/// One strike of the rain; `Offset` is its place in the order of strikes.
struct ActionLightning {
    Coords Target;
    TileKinds TileKind;
    int Offset;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

struct ActionWhirlpool {
    int WhirlpoolId;
    CoordsList Cells;
    Coords FirstCoords;
    Coords SecondCoords;
    [[nodiscard]] CoordsList AffectedCoords() const { return {FirstCoords, SecondCoords}; }
};

struct ActionTripleCross {
    Coords Origin;
    TileKinds KindLinebreaker;
    TileKinds KindBomb;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Origin}; }
};

struct ActionSmallCrossExplosion {
    Coords Origin;
    /// The simulation keeps it in the memory of its log.
    std::pmr::vector<Coords> CrossCoords;
    CardinalDirections DirsToInclude;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionDynamiteBlast {
    Coords Origin;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Origin}; }
};

struct ActionBombBombCombine {
    Coords TargetCoord;
    Coords FromCoord;
    [[nodiscard]] CoordsList AffectedCoords() const { return {TargetCoord, FromCoord}; }
};

struct ActionBoltBoltCombine {
    Coords First;
    Coords Second;
    [[nodiscard]] CoordsList AffectedCoords() const { return {First, Second}; }
};

struct ActionCombineBoltRegularTile {
    Coords First;
    float BoltAnimDuration;
    [[nodiscard]] CoordsList AffectedCoords() const { return {First}; }
};

struct ActionSpawnBoltBoosterCombo {
    Coords ColorBombCoords;
    Coords SpecialTileCoords;
    TileKinds Kind;
    float AnimDuration;
    [[nodiscard]] CoordsList AffectedCoords() const { return {ColorBombCoords, SpecialTileCoords}; }
};

struct ActionSpawnDiscoRushCollect {
    Coords First;
    float TotalDuration;
    int CountOfTilesToDestroy;
    std::optional<Coords> Second{};
};

/// Lightning that jumps from cell to cell, starting at the colour bomb.
struct ActionSpawnLightningBoltsChain {
    int BoltId;
    CoordsList Cells;
    float Duration;
    TileKinds Kind;
};

/// Lightning from a colour bomb to each cell, at the pace of the combination effect's own spawn curve.
struct ActionSpawnLightningBoltsFromPoint {
    int BoltId;
    /// One for each cell, triggered when its bolt lands.
    std::vector<WaitLink> WaitLinks;
    std::optional<WaitLink> SpecialWaitLink;
    Coords SourceCoord;
    CoordsList Cells;
    float StartDealy;
    float SpawnDuration;
    float AdditionalLiveDuration;
    float TotalDuration;
    float WidthMlt;
    TileKinds Kind;
    /// The share of the bolts spawned over the normalised spawn time.
    CurveKeys SpawnCurve;
    TileSpeciality Speciality;
    [[nodiscard]] CoordsList AffectedCoords() const { return Cells; }
};

struct ActionLockBoltCreatedTilesForRemove {
    TileSpeciality Speciality;
    CoordsList Cells;
};

struct ActionBoltBombCombineCharacterAnim {};
struct ActionBoltLinebreakerCombineCharacterAnim {};
struct ActionPowerUpVoiceover {};

struct ActionPropellerFlight {
    int SourceTileId;
    Coords SourceCoords;
    int PropellerId;
    OptionalHit Hit;
    /// 0 to 2 for the three flights of two swapped propellers, else -1.
    int PropellerComboIndex;
    /// Chosen after the action was logged.
    std::optional<Coords> TargetCoords{};
    [[nodiscard]] CoordsList AffectedCoords() const { return {SourceCoords}; }
};

struct ActionPropellerExplosion {
    int PropellerId;
    Coords Target;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

struct ActionPropellerComboFlight {
    int PropellerId;
    Coords PropellerCoords;
    Coords OtherCoords;
    Coords TargetCoords;
    TileSpeciality OtherTileSpec;
    [[nodiscard]] CoordsList AffectedCoords() const { return {PropellerCoords, OtherCoords, TargetCoords}; }
};

struct ActionItemBalloon {
    CoordsList Cells;
    int Pause;
    [[nodiscard]] CoordsList AffectedCoords() const { return Cells; }
};

struct ActionItemShovel {
    Coords TargetCoords;
    [[nodiscard]] CoordsList AffectedCoords() const { return {TargetCoords}; }
};

struct ActionStartRain {};
struct ActionEndRain {};

struct ActionVictory {
    int RemainingMoves;
    float Time;
};

struct ActionBonusTimeTitle {};
struct ActionSuperBoostTitle {};

struct ActionUseSuperBoost {
    /// Where the colour bomb goes, when a cell is free for it.
    std::optional<Coords> Target;
};

struct ActionComet {
    Coords TargetCoords;
    [[nodiscard]] CoordsList AffectedCoords() const { return {TargetCoords}; }
};

struct ActionStarWave {};

struct ActionDimBoard {
    bool DimValue;
};

struct ActionTweenShakeBoard {
    CoordsList EmptyCellCoords;
    int SourceHashCode;
    ShakeSettingsType ShakeType;
    [[nodiscard]] CoordsList AffectedCoords() const { return EmptyCellCoords; }
};

struct ActionRealtimePause {
    float Pause;
};

struct ActionPauseForCoord {
    Coords Target;
    float PauseDuration;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

struct ActionEndTurnCheckpoint {};

struct ActionAssistLog {
    std::string Text;
};

struct ActionPureHapticFeedback {
    ImpactPreset Type;
};

struct ActionCharacterAnimationPlay {
    Match3CharacterAnim Anim;
};

}  // namespace QFN::Match3::Actions
