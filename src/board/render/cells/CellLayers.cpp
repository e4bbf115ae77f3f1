/*
 * Builds the set of layers that a cell can show and tests a cell against each of them.
 * MakeCellLayers creates one object per layer state, and InitializeByContext gives it the settings
 * service and the default sprite, material and order for that state. After that,
 * CheckIfRendererAndCustomize asks the subclass through IsCondition whether the cell qualifies and
 * lets Customize overwrite whatever depends on the cell. The same objects serve one cell after
 * another, so their fields hold good only until the next successful check.
 */
#include "board/render/cells/CellLayers.h"

#include "board/render/M3BoardSettings.h"
#include "board/render/TilesResources.h"

namespace QFN::Match3 {
namespace {

using Layer = CellLayerState;

// The floor, which passes for every cell. Its sprite depends on the coordinates, so the one from
// InitializeByContext is replaced at each check.
class NormalCellLayer : public CellLayerBase {
public:
    NormalCellLayer() : CellLayerBase(Layer::None, CellOverlayType::None) {}

private:
    bool IsCondition(const Cell&) const override { return true; }
    void Customize(const Cell& cell) override { Sprite = _boardSettings->GetCheckmateNormalSprite(cell.Coords); }
};

/// Shown on every cell that has its flag.
class FlagCellLayer : public CellLayerBase {
public:
    FlagCellLayer(CellState flag, Layer state, CellOverlayType overlayType, bool isAnimated = false)
        : CellLayerBase(state, overlayType, isAnimated), _flag(flag) {}

protected:
    // Protected rather than private because BackgroundCellLayer calls it and then narrows the
    // result.
    bool IsCondition(const Cell& cell) const override { return cell.Is(_flag); }

private:
    CellState _flag;
};

/// Grass or petals with just so many hits left.
class BackgroundCellLayer : public FlagCellLayer {
public:
    BackgroundCellLayer(CellState flag, Layer state, int count)
        : FlagCellLayer(flag, state, CellOverlayType::StandardOverlay), _count(count) {}

private:
    // Flag and count must both match, and the count exactly. A cell with the BackDouble flag and a
    // count of 2 passes the BackDouble layer; with the same flag and a count of 1 it does not.
    bool IsCondition(const Cell& cell) const override {
        return FlagCellLayer::IsCondition(cell) && cell.BackgroundCount == _count;
    }

    int _count;
};

class TeleportCellLayer : public FlagCellLayer {
public:
    TeleportCellLayer(CellState flag, Layer state)
        : FlagCellLayer(flag, state, CellOverlayType::TeleportOverlay, true) {}

private:
    void Customize(const Cell& cell) override {
        // A cell that has the flag but no teleport data falls back to colour 0.
        Sprite = _boardSettings->GetTeleportSprite(cell.Teleport ? cell.Teleport->ColorId : 0);
    }
};

/// The wall, of whichever kind, on one side.
class WallCellLayerBase : public CellLayerBase {
public:
    WallCellLayerBase(Layer state, CardinalDirections side)
        : CellLayerBase(state, CellOverlayType::WallOverlay), _side(side) {}

private:
    bool IsCondition(const Cell& cell) const override { return cell.HasAnyWall(_side); }
    void Customize(const Cell& cell) override {
        // A solid wall wins over a destructible one on the same side, and its WallCount is then 0.
        // The count has to be written on both paths, or the value from the previous cell would
        // remain.
        const bool isSolid = cell.Is(CellState::Wall) && HasAny(cell.Walls, _side);
        WallCount = !isSolid && cell.Is(CellState::DestructibleWall) ? cell.DestructibleWalls[_side] : 0;
        // Chosen anew for each cell: a destructible side with 2 hits left gets the destructible
        // overlay, while one with 0 hits gets the invisible one. CellView compares this type as
        // well as the state, so a change here makes it replace the view.
        OverlayType = isSolid         ? CellOverlayType::WallOverlay
                      : WallCount > 0 ? CellOverlayType::DestructibleWallsOverlay
                                      : CellOverlayType::InvisibleWallOverlay;
    }

    CardinalDirections _side;
};

}  // namespace

// The fields belong to ICellLayer, so they can't stand in this constructor's initializer list and
// are assigned in the body.
CellLayerBase::CellLayerBase(CellLayerState state, CellOverlayType overlayType, bool isAnimated) {
    State = state;
    OverlayType = overlayType;
    IsAnimated = isAnimated;
}

void CellLayerBase::InitializeByContext(IContext& context) {
    context.Inject(_boardSettings);
    const CellViewData* data = context.Resolve<TilesResources>().Get(State);
    // A state without view data keeps an empty sprite and material and order 0. The settings are
    // injected before this exit because Customize may need them all the same.
    if (!data) return;
    Sprite = data->Sprite;
    Material = data->Material;
    CurrentOrder = data->DefaultOrder;
}

bool CellLayerBase::CheckIfRendererAndCustomize(const Cell& cell) {
    // On a failed check nothing is written, so the fields still describe the last cell that
    // passed. Read them only after a true result.
    if (!IsCondition(cell)) return false;
    Coords = cell.Coords;
    Customize(cell);
    return true;
}

TntCellLayer::TntCellLayer() : CellLayerBase(Layer::Tnt, CellOverlayType::TntOverlay, true) {}

void TntCellLayer::Customize(const Cell& cell) {
    Count = cell.TntCount;
    Target = cell.TntTarget;
    // Reads the Target set just above; moved before that line, it would judge by the target of the
    // previous cell.
    Kind = Target == TntTargetType::Simple ? cell.TntKind : TileKinds::Undefined;
    SizeX = cell.SizeX;
    SizeY = cell.SizeY;
}

std::shared_ptr<CellLayerList> MakeCellLayers() {
    using std::make_shared;
    // Each entry has a state of its own, which is what lets a view be matched to its layer by
    // state. The four walls share one class and differ only in state and side.
    return make_shared<CellLayerList>(CellLayerList{
        make_shared<NormalCellLayer>(),
        make_shared<WallCellLayerBase>(Layer::WallLeft, CardinalDirections::W),
        make_shared<WallCellLayerBase>(Layer::WallTop, CardinalDirections::N),
        make_shared<WallCellLayerBase>(Layer::WallRight, CardinalDirections::E),
        make_shared<WallCellLayerBase>(Layer::WallBottom, CardinalDirections::S),
        make_shared<BackgroundCellLayer>(CellState::BackOne, Layer::BackOne, 1),
        make_shared<BackgroundCellLayer>(CellState::BackDouble, Layer::BackDouble, 2),
        make_shared<TeleportCellLayer>(CellState::TeleportStart, Layer::TeleportStart),
        make_shared<TeleportCellLayer>(CellState::TeleportEnd, Layer::TeleportEnd),
        make_shared<FlagCellLayer>(CellState::IsCracked, Layer::IsCracked, CellOverlayType::StandardOverlay),
        make_shared<FlagCellLayer>(CellState::Despawner, Layer::Despawner, CellOverlayType::DespawnerOverlay),
        make_shared<FlagCellLayer>(CellState::Ivy, Layer::Ivy, CellOverlayType::IvyOverlay, true),
        make_shared<TntCellLayer>(),
        make_shared<BackgroundCellLayer>(CellState::Petal, Layer::Petal, 1),
        make_shared<FlagCellLayer>(CellState::Water, Layer::Water, CellOverlayType::WaterOverlay),
        make_shared<FlagCellLayer>(CellState::FlagEnd, Layer::FlagEnd, CellOverlayType::FlagEndOverlay, true),
    });
}

}  // namespace QFN::Match3
