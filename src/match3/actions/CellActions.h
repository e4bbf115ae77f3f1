// Records of what happens to cell layers and counters, and of matches, goals and scores.
#pragma once

#include "match3/actions/TileActions.h"
#include "match3/model/Cell.h"

namespace QFN::Match3::Actions {

/// Grass or petals spreading from a bush or a flower pot; `State` also selects the anticipation effect.
struct ActionSpawnInCells {
    Coords SourceCoords;
    CoordsList Cells;
    CellState State;
    GoalType Goal;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionRemoveAssistMarker {
    Coords Start;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Start}; }
};

/// A cell's ivy, grass or petal lost a layer. `State` and `BgCount` are those before the hit.
struct ActionRemoveBackgroundHp {
    Coords Start;
    GoalType AffectedGoal;
    bool IsIvyHit;
    CellState State;
    int BgCount;
    /// The cells that lose the layer: `Start`, or several when ivy or a tuk-tuk's hit lies on a multi-cell piece.
    /// Empty when the hit took only destructible walls.
    CoordsList Cells;
    /// The cells lose the whole layer, not one step of it.
    bool ClearsLayer;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionRemoveCrackedState {};

struct ActionRemoveDestructibleWall {
    /// A cell's walls after the hit, for the playback to copy onto the shown board.
    struct DamagedCell {
        Coords Position;
        DestructibleWalls Walls;
    };

    std::vector<DamagedCell> DamagedCoords;
    CoordsList GoalCoords;
    /// The hit cell's walls before the hit.
    int WallCount;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionFreeUpIceBarCells {
    Coords SourceCoords;
    [[nodiscard]] CoordsList AffectedCoords() const { return {SourceCoords}; }
};

struct ActionFreeUpMetalBarCells {
    Coords SourceCoords;
    [[nodiscard]] CoordsList AffectedCoords() const { return {SourceCoords}; }
};

/// A TNT block counted one piece or, with both sizes 0, went off.
struct ActionReduceTntCount {
    Coords TntCoords;
    Coords SourceCoords;
    int SizeX;
    int SizeY;
    OptionalHit Hit;
    [[nodiscard]] CoordsList GetTntCoords() const;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionReduceTukTukCount {
    Coords TukTukCoords;
    Coords SourceCoords;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const { return {SourceCoords, TukTukCoords}; }
};

/// Matched cells that fly together into the power-up at `TargetCoords`, nearest first.
struct BoostConvergeEvent {
    Coords TargetCoords;
    std::pmr::vector<Coords> SourceCoords;
};

/// The simulation keeps its lists in the memory of its log.
struct ActionAnimateMatches {
    std::pmr::vector<BoostConvergeEvent> BoostConvergeEvents{};
    /// Matched cells whose tile shrinks away.
    std::pmr::vector<Coords> SimpleMatchCoords{};
    /// Matched cells whose tile flies to a goal or a collector instead.
    std::pmr::vector<Coords> FlyingCoords{};
    /// Positions beside the matches, on the board or not.
    std::pmr::vector<Coords> AdjacentCoords{};
    bool InputMatches = false;

    /// The shrinking, flying and converging cells: those that must be at rest before the action starts.
    [[nodiscard]] CoordsList MatchedCoords() const;
    [[nodiscard]] CoordsList AffectedCoords() const;
};

struct ActionCollectGoal {
    GoalType Goal;
    Coords From;
    int TileId;
    std::optional<int> Skin;
    Coords CoordsOffset;
    OptionalHit Hit;
    TileKinds Kind;

    /// The tile's place in the match that took it, or -1.
    [[nodiscard]] int MatchIndex() const;
    [[nodiscard]] int SameTileCount() const { return Hit ? Hit->SameTileCount(Kind) : 0; }
    [[nodiscard]] CoordsList AffectedCoords() const { return {From}; }
};

struct ActionNotifyNearCellAboutMatch {
    Coords Target;
    OptionalHit Hit;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Target}; }
};

struct ActionMatchesSound {
    /// How many match groups the move made before this one.
    int MatchIndex;
    int LongestMatchLength;
    bool LongestMatchCorner;
};

struct ActionScoreText {
    bool AssignRandomColor = false;
    Match3::Coords Coords{};
    float ComboMultiplier = 0;
    int Score = 0;
    int Backgrounds = 0;
    TileKinds TileKind = TileKinds::None;
    bool ShouldRenderScoresOnBoard = false;
    [[nodiscard]] CoordsList AffectedCoords() const { return {Coords}; }
};

struct ActionVaduScore {
    int Score = 0;
    bool ShouldAnimateVadu = false;
};

struct ActionAward {
    int MatchesCount;
};

}  // namespace QFN::Match3::Actions
