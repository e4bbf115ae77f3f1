#pragma once

#include "board/render/cells/CellOverlayView.h"
#include "board/render/frame/Revealable.h"

namespace QFN::Match3 {

class ICellController;

/// One layer of one cell: a plain sprite or an overlay. Owned by the cell's view.
class CellLayerView {
public:
    CellLayerView(Node& cell, const ICellLayer& layer, IContext& context);

    void Update(const ICellLayer& layer);
    /// Lets an overlay go in its own way; Release removes it at once.
    void UnApply();
    void Release();

    void Reveal(float time);
    void Hide();
    void Animate(CellAnimation anim);
    void OnTileDestroyedNear();
    void OnTileEntered();

    CellLayerState State;
    CellOverlayType OverlayType;
    /// Null for a plain sprite.
    Ref<CellOverlayView> cellOverlayView;

    /// What draws the layer: its overlay, or the plain sprite's image. Null while it shows nothing.
    [[nodiscard]] Node* Shown() const { return _node.Get(); }

private:
    void ApplyCellOverlay(const Node& cell, const ICellLayer& layer, IContext& context);
    [[nodiscard]] bool Reacts() const { return _isAnimated && cellOverlayView; }

    Ref<Node> _node;
    bool _isAnimated;
};

/// The floor of one cell and all that the cell itself carries. Owned by the cell controller.
class CellView : public Object, public IRevealableBoardElement {
public:
    CellView(IContext& context, Node& node, Vec2 position);

    /// Shows the cell as it is now. A layer that stays keeps its overlay.
    void Update(IContext& context, const Cell& cell);
    void UnApply();
    void Release();

    /// All the layers shown.
    [[nodiscard]] CellLayerState State() const;
    /// The lowest shown layer among those, or null. Valid until the next update.
    [[nodiscard]] CellLayerView* GetView(CellLayerState state);

    void Reveal(float time) override;
    void Hide() override;
    Vec2 GetPosition() const override;

    void Animate(CellAnimation anim);
    void OnTileMatchedNearCell();
    void OnTileEnteredCellCell();
    void OnTileTap() { Animate(CellAnimation::TapFeedback); }

private:
    Ref<Node> _node;
    /// In drawing order.
    std::vector<CellLayerView> _renderedViews;
    Service<ICellController> _controller;
};

}  // namespace QFN::Match3
