/*
 * Joins the geometry that other systems ask for with the control of the board's drawing, in one
 * component that is set up anew for each context. Node references come from the described members,
 * services from the context, and the grid from the level, which is only pointed to. The glass and
 * the revealer exist from InitializeByContext onwards, so dimming, set-up and reveal may be called
 * only after it. The pending shake and the running one are held as tweens, which OnSkip ends
 * together.
 */
#pragma once

#include "board/render/IGridController.h"
#include "board/render/RendererBase.h"
#include "board/render/frame/BoardRevealer.h"
#include "board/render/frame/GlassRenderer.h"
#include "engine/animation/Tween.h"
#include "match3/model/BoardMask.h"
#include "match3/model/Stage.h"
#include "match3/model/TileTypes.h"

namespace QFN {
class IVibrationsWrapper;
class Level;
}  // namespace QFN

namespace QFN::Match3 {

class Cell;
class CellView;
class ICellController;
class IPerimeterRenderer;
class TileController;

/// The board on screen: its geometry, its set-up and reveal, its shakes and its dimming. Owned by the grid's node in
/// the template `Match3Board`.
class GridController : public RendererBase, public IGridController, public IContextReleasable {
public:
    static void Describe(TypeBuilder<GridController>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    // Stores the grid and the stage without drawing anything; SetupGrid does the drawing.
    void SetupLevel(const Level& level);

    using IGridController::ToLocalPosition;
    Vec2 ToLocalPosition(Vec2 point) const override;
    Vec2 ToDisplacedLocalPosition(Coords coords) const override;
    Vec2 ToDisplacedWorldPosition(Vec2 point) const override;
    // A world position, as is GetCenterPosition.
    Vec2 GetLowestPosition() const override;
    Vec2 GetCenterPosition() const override;
    // Yields OutOfGrid for a pointer beyond the bounds, while GetOutGridCoords below returns the
    // raw cell, such as column -1.
    Coords GetGridCoords(Vec2 pointer) const override;
    Coords GetOutGridCoords(Vec2 pointer) const override;

    Node& Transform() const override { return GetNode(); }
    Node& RootBoardTransform() const override { return *_rootBoardTransform; }
    Node& PerimeterTransform() const override { return *_perimeterRectTransform; }
    Node& OverlayTransform() const override { return *_overlayRectTransform; }
    Node& HintRectTransform() const override { return *_hintRectTransform; }
    Node& RainOverlayTransform() const override { return *_rainRectTransform; }

    bool IsSwappableCell(Coords coords) const override;
    bool IsSwapAllowedBetween(Coords first, Coords second) const override;
    bool HasTile(Coords coords) const override;
    bool IsWaterState(Coords coords) const override;
    // Both points are turned into whole cells before they are compared.
    [[nodiscard]] static bool IsAdjacents(Vec2 first, Vec2 second);
    [[nodiscard]] std::vector<CellView*> GetAllCellViewsByTileAsset(TileAsset asset) const;

    // Replaces the grid pointer set by SetupLevel but keeps the stage, which the perimeter is
    // drawn with.
    void SetupGrid(const Grid& grid) override;
    void SetupTransformSizes() override;
    // Needs a grid from SetupLevel or SetupGrid. The move change is passed on only when the reveal
    // is animated.
    void RevealGrid(bool instant, int revealMoveChange) override;
    // Observers are not owned, and the list is emptied whenever the context is initialized or
    // released, so they must register again for each level.
    void AddRevealObserver(IBoardRevealObserver* observer) override { _boardRevealObservers.emplace_back(observer); }
    void ForceUpdateGridTiles() override;
    // This and the two neighbouring updates dereference the grid pointer, so a grid must be set.
    void ForceUpdateGridCells();
    void ForceUpdatePerimeter() override;
    void Clear() override;

    // This and the glass moves go straight to the optional glass renderer and need
    // InitializeByContext to have run.
    void DimBoard(bool value, float dimTimeOverride = -1) override { _glassRenderer->Dim(value, dimTimeOverride); }
    void MoveGlassBehind(Coords coords) override { _glassRenderer->MoveGlassBehind(coords); }
    void MoveGlassToFront(Coords coords) override { _glassRenderer->MoveGlassToFront(coords); }

    void DoTweenShakeBoard(int hashCode, float overrideDuration = -1,
                           ShakeSettingsType shakeSettings = ShakeSettingsType::ClearBoard) override;
    void DoTweenShakeLevelCamera(int hashCode, float overrideDuration = -1,
                                 ShakeSettingsType shakeSettings = ShakeSettingsType::ClearBoard) override;
    // Ends a shake that is still waiting for its delay as well as one in progress.
    void OnSkip() override;

    bool LockedForRemove(Coords coords) const override { return _lockedForRemove.Contains(coords); }
    // Adds the cell to the lock set or takes it out; Clear drops whatever locks are left.
    void LockForRemove(Coords coords, bool locked) override;

    /// Lets the tiles tumble off a lost board.
    void OnLevelLoseByMoves(bool returnBack);

private:
    // Returns null when no grid is set, which is how the cell queries cope before a level is
    // loaded.
    [[nodiscard]] const Cell* FindCell(Coords coords) const;
    /// In cells from the lower left corner.
    [[nodiscard]] Vec2 GetGridInputPosition(Vec2 pointer) const;
    // Shared by the board and camera shakes. The hash code goes along with the haptic request.
    void Shake(Node& target, int hashCode, float overrideDuration, ShakeSettingsType type);
    void DropTiles(bool returnBack);

    Ref<Node> _rootBoardTransform, _perimeterRectTransform, _overlayRectTransform, _hintRectTransform,
        _rainRectTransform, _helpingHandsHolderTransform, _gridGroupTransform;
    float _helpingHandsAdditionalWidth = 27;

    // Not owned. It keeps its value after Clear and is replaced by the next SetupLevel or
    // SetupGrid.
    const Grid* _grid = nullptr;
    Stage _currentStage = Stage::Good;
    BoardMask _lockedForRemove;
    // References that can become empty, hence the check before each call.
    std::vector<Ref<IBoardRevealObserver>> _boardRevealObservers;
    // The first waits out a shake's delay, the second is the shake itself.
    Tween _delayTween, _shakeTween;
    // Optional because both need a context to be built; they are rebuilt on each initialization.
    std::optional<BoardRevealer> _boardRevealer;
    std::optional<GlassRenderer> _glassRenderer;

    // Kept so that the level camera can be looked up at the moment of a shake.
    Ref<IContext> _context;
    Service<ICellController> _cellController;
    Service<TileController> _tileController;
    Service<IPerimeterRenderer> _perimeterRenderer;
    Service<M3BoardSettings> _boardSettings;
    Service<IVibrationsWrapper> _vibrations;
};

}  // namespace QFN::Match3
