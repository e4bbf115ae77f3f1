#pragma once

#include "board/playback/BoardObjectFactory.h"
#include "board/render/TileMotionController.h"
#include "core/context/IContext.h"

namespace QFN::Match3 {

class CommonSettings;
class FxRenderer;
class IGridController;
class RendererContainers;
class TileController;

/// The one clock of all that moves on the board: at each fixed step it advances the board objects, and then the
/// falling tiles from the bottom up. A service of the level.
class TileTickPlayer : public ContextService, public ITickPlayerProxy {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext&) override { Stop(); }

    /// While the level's screen is shown. Both remove every board object.
    void Launch();
    void Stop();
    void DeleteAllObjects();

    void SetTeleportAdapters(const Grid& grid);
    [[nodiscard]] Match3::BoardObjectFactory& BoardObjectFactory() { return _factory; }

    /// Each clears the targets of its id as it reaches them.
    void CreateRocket(int rocketId, Vec2 direction, Coords start);
    void CreateTukTuk(int tuktukId, TileKinds color, Vec2 direction, Coords start);
    /// Whether the rocket or tuk-tuk with those targets has reached the cell, or has come and gone.
    [[nodiscard]] bool HasReached(MarkerKind targets, int sourceId, Coords coords) const;

    /// A tile without a view is not moving.
    [[nodiscard]] bool NotFrozen(int tileId) const;
    [[nodiscard]] bool NotFrozen(std::span<const Coords> tileCoords) const;
    [[nodiscard]] bool AllFrozen() const;
    /// Whether a tile that has left the cell is still so near that a new one would fall onto it.
    [[nodiscard]] bool IsBeingLeft(Coords coords) const;

    bool Occupied(Coords coords, int tileId) const override;
    bool CoordsAreBlocked(Coords coords, int tileId) const override { return _factory.Blocks(coords, tileId); }
    bool TryMoveTo(int tileId, Coords coords) override { return _factory.TryMoveToCell(tileId, coords); }
    void AddToWaitingCoords(Coords coords, Coords waitingForCoords) override;
    void RemoveFromWaitingCoords(Coords coords) override;
    bool IsWaitingForCoords(Coords coords, Coords waitingForCoords) const override;
    void OnTeleported(int tileId, const TeleportAdapter& teleport) override;

private:
    void OnFixedStep();
    void StepObjects(float deltaTime);
    void StepTiles(float deltaTime);
    void AddObject(MovingObject object);
    void UpdateView(MovingObject& object) const;
    [[nodiscard]] bool OverlappedOrPassed(const MovingObject& object, Coords coords) const;

    Match3::BoardObjectFactory _factory;
    std::vector<MovingObject> _boardObjects;
    /// The ids of the rockets and tuk-tuks that have finished.
    std::set<int> _trashBin;
    std::vector<TeleportAdapter> _teleportAdapters;
    /// By the cell of a blocked tile: the cell that it waits for.
    std::array<std::optional<Coords>, MaxBoardCells> _waitingForCoords;

    Service<TileController> _tileController;
    Service<IGridController> _gridController;
    Service<RendererContainers> _rendererContainers;
    Service<FxRenderer> _fxRenderer;
    Service<CommonSettings> _settings;
};

}  // namespace QFN::Match3
