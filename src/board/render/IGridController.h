// What the level and the playback ask of the board on screen.
#pragma once

#include "match3/actions/PresentationCues.h"
#include "match3/model/Coords.h"

namespace QFN {
class Node;
}

namespace QFN::Match3 {

class Grid;

/// From cells to positions. A local one is measured from the board's lower left corner, as in every container; a
/// displaced one from its centre, as in the board's own node.
class ICoordsConverter {
public:
    virtual ~ICoordsConverter() = default;

    [[nodiscard]] virtual Vec2 ToLocalPosition(Vec2 point) const = 0;
    [[nodiscard]] Vec2 ToLocalPosition(Coords coords) const { return ToLocalPosition(coords.ToVector2()); }
    [[nodiscard]] virtual Vec2 ToDisplacedLocalPosition(Coords coords) const = 0;
    /// Where that point of the board is seen.
    [[nodiscard]] virtual Vec2 ToDisplacedWorldPosition(Vec2 point) const = 0;
    /// The same place, reached through the local position.
    [[nodiscard]] Vec2 ToWorldPosition(Vec2 point) const { return ToDisplacedWorldPosition(point); }
};

class IBoardRevealObserver {
public:
    virtual ~IBoardRevealObserver() = default;
    /// Not for an instant reveal.
    virtual void OnBoardRevealStart() = 0;
};

class IGridoverlayContainer {
public:
    virtual ~IGridoverlayContainer() = default;
    [[nodiscard]] virtual Node& OverlayTransform() const = 0;
};

/// Keeps the player's hands off the board while it is revealed. The game controller is registered as this.
class IBoardInputLock {
public:
    virtual ~IBoardInputLock() = default;
    virtual void LockInput(bool value) = 0;
};

class IGridController : public ICoordsConverter, public IGridoverlayContainer {
public:
    /// As large as the grid, with its pivot in the middle.
    [[nodiscard]] virtual Node& Transform() const = 0;
    [[nodiscard]] virtual Node& RootBoardTransform() const = 0;
    [[nodiscard]] virtual Node& PerimeterTransform() const = 0;
    [[nodiscard]] virtual Node& HintRectTransform() const = 0;
    [[nodiscard]] virtual Node& RainOverlayTransform() const = 0;
    /// In the world: the left end of the lowest row's lower edge, and the board's centre.
    [[nodiscard]] virtual Vec2 GetLowestPosition() const = 0;
    [[nodiscard]] virtual Vec2 GetCenterPosition() const = 0;
    /// The cell under a point of the screen, or `Coords::OutOfGrid`.
    [[nodiscard]] virtual Coords GetGridCoords(Vec2 pointer) const = 0;
    /// The same, counting on beyond the board's edges.
    [[nodiscard]] virtual Coords GetOutGridCoords(Vec2 pointer) const = 0;

    [[nodiscard]] virtual bool IsSwappableCell(Coords coords) const = 0;
    [[nodiscard]] virtual bool IsSwapAllowedBetween(Coords first, Coords second) const = 0;
    [[nodiscard]] virtual bool HasTile(Coords coords) const = 0;
    [[nodiscard]] bool HasSwappableTile(Coords coords) const { return IsSwappableCell(coords) && HasTile(coords); }
    [[nodiscard]] virtual bool IsWaterState(Coords coords) const = 0;

    /// Builds the cells and the frame. The grid is the level's own: it is read until the next Clear.
    virtual void SetupGrid(const Grid& grid) = 0;
    virtual void SetupTransformSizes() = 0;
    virtual void RevealGrid(bool instant, int revealMoveChange) = 0;
    /// The observer must be an Object, and is held weakly.
    virtual void AddRevealObserver(IBoardRevealObserver* observer) = 0;
    virtual void ForceUpdateGridTiles() = 0;
    virtual void ForceUpdatePerimeter() = 0;
    virtual void Clear() = 0;

    /// A negative time stands for the usual one.
    virtual void DimBoard(bool value, float dimTimeOverride = -1) = 0;
    /// Leaves the cell's tile bright on a dimmed board, and undoes that.
    virtual void MoveGlassBehind(Coords coords) = 0;
    virtual void MoveGlassToFront(Coords coords) = 0;

    /// `hashCode` names the haptic pulse that goes with it.
    virtual void DoTweenShakeBoard(int hashCode, float overrideDuration = -1,
                                   ShakeSettingsType shakeSettings = ShakeSettingsType::ClearBoard) = 0;
    virtual void DoTweenShakeLevelCamera(int hashCode, float overrideDuration = -1,
                                         ShakeSettingsType shakeSettings = ShakeSettingsType::ClearBoard) = 0;
    /// Ends the shakes.
    virtual void OnSkip() = 0;

    /// The view of a tile that left a locked cell is not released.
    [[nodiscard]] virtual bool LockedForRemove(Coords coords) const = 0;
    virtual void LockForRemove(Coords coords, bool locked) = 0;
};

}  // namespace QFN::Match3
