#pragma once

#include "board/render/ViewData.h"
#include "board/render/fx/FxType.h"
#include "core/context/ContextedList.h"
#include "match3/model/Cell.h"

namespace QFN::Match3 {

class M3BoardSettings;

/// One kind of thing that a cell can show. The level's one list of them serves all cells: the members describe the cell
/// that was checked last.
class ICellLayer {
public:
    virtual ~ICellLayer() = default;

    /// Whether the cell shows this layer. If so, the members now describe that cell.
    virtual bool CheckIfRendererAndCustomize(const Cell& cell) = 0;

    CellLayerState State = CellLayerState::None;
    /// `None` for a plain sprite.
    CellOverlayType OverlayType{};
    Asset<QFN::Sprite> Sprite;
    QFN::Material Material;
    Match3::Coords Coords;
    /// The hits that a destructible wall still takes.
    int WallCount = 0;
    /// Whether it reacts to taps and to the tiles around it.
    bool IsAnimated = false;
    int CurrentOrder = 0;
};

class CellLayerBase : public ICellLayer, public IContextInitializable {
public:
    CellLayerBase(CellLayerState state, CellOverlayType overlayType, bool isAnimated = false);

    void InitializeByContext(IContext& context) override;
    bool CheckIfRendererAndCustomize(const Cell& cell) final;

protected:
    [[nodiscard]] virtual bool IsCondition(const Cell& cell) const = 0;
    virtual void Customize(const Cell& cell) {}

    Service<M3BoardSettings> _boardSettings;
};

class TntCellLayer : public CellLayerBase {
public:
    TntCellLayer();

    int Count = 0;
    int SizeX = 0;
    int SizeY = 0;
    /// `Undefined` unless the target is `Simple`.
    TileKinds Kind = TileKinds::Undefined;
    TntTargetType Target = TntTargetType::Simple;

private:
    bool IsCondition(const Cell& cell) const override { return cell.Is(CellState::Tnt); }
    void Customize(const Cell& cell) override;
};

/// Resolved from the level's context.
using CellLayerList = ContextedList<ICellLayer>;
[[nodiscard]] std::shared_ptr<CellLayerList> MakeCellLayers();

}  // namespace QFN::Match3
