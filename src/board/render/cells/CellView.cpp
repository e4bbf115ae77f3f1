/*
 * Keeps the nodes drawn for one cell in step with the layers that the cell controller reports.
 * Update compares those layers with the views from last time: matches are kept, new ones are
 * built, and the rest are dismissed. A CellLayerView is a light handle that draws either a plain
 * image below the cell's node or an overlay template in a container shared by the board. Its other
 * calls are passed on to the overlay or, for a plain image, handled on the node itself.
 */
#include "board/render/cells/CellView.h"

#include "board/render/RendererContainers.h"
#include "board/render/TilesResources.h"
#include "board/render/cells/CellController.h"
#include "engine/render/Groups.h"

namespace QFN::Match3 {

CellLayerView::CellLayerView(Node& cell, const ICellLayer& layer, IContext& context)
    : State(layer.State), OverlayType(layer.OverlayType), _isAnimated(layer.IsAnimated) {
    if (OverlayType != CellOverlayType::None) {
        ApplyCellOverlay(cell, layer, context);
        return;
    }
    auto& image = context.Resolve<TilesResources>().CellImagePrefab->Instantiate<Image>(&cell);
    image.sprite = layer.Sprite;
    image.material = layer.Material;
    image.sortingOrder = layer.CurrentOrder;
    _node = &image.GetNode();
}

void CellLayerView::ApplyCellOverlay(const Node& cell, const ICellLayer& layer, IContext& context) {
    const Asset<Template> prefab = ToTemplateName(OverlayType);
    // Without a template, both the node and the overlay stay null, and the other methods then do
    // nothing for this layer.
    if (!prefab) return;
    _node = &prefab->Instantiate(&context.Resolve<RendererContainers>().FloorsOverlay());
    // The overlay is not a child of the cell's node, so size and position are copied once, here.
    // They come before Init because some overlays compute their layout from the node's size.
    _node->SetSize(cell.Size());
    _node->SetLocalPosition(cell.LocalPosition());
    _node->GetOrAdd<SortingGroup>().order = layer.CurrentOrder;
    cellOverlayView = &_node->Require<CellOverlayView>();
    // Services first: the Init of several overlays already reads them.
    cellOverlayView->InitByContext(context);
    cellOverlayView->Init(layer);
}

void CellLayerView::Update(const ICellLayer& layer) {
    if (cellOverlayView) cellOverlayView->OnUpdate(layer);
}

void CellLayerView::UnApply() { cellOverlayView ? cellOverlayView->DestroySelfWithFx() : Release(); }

void CellLayerView::Release() {
    if (_node) _node->Destroy();
}

void CellLayerView::Reveal(float time) {
    if (_node) cellOverlayView ? cellOverlayView->Reveal(time) : RevealNode(*_node, time);
}

void CellLayerView::Hide() {
    if (_node) cellOverlayView ? cellOverlayView->Hide() : HideNode(*_node);
}

void CellLayerView::Animate(CellAnimation anim) {
    // A plain image has no overlay, and an overlay whose layer isn't animated ignores the call.
    if (Reacts()) cellOverlayView->Animate(anim);
}

void CellLayerView::OnTileDestroyedNear() {
    if (Reacts()) cellOverlayView->OnTileDestroyedNear();
}

void CellLayerView::OnTileEntered() {
    if (Reacts()) cellOverlayView->OnTileEntered();
}

CellView::CellView(IContext& context, Node& node, Vec2 position) : _node(&node) {
    context.Inject(_controller);
    node.SetLocalPosition(position);
    node.SetSize(context.Resolve<TilesResources>().CellSizeBox());
}

void CellView::Update(IContext& context, const Cell& cell) {
    std::vector<CellLayerView> before = std::exchange(_renderedViews, {});
    for (const CellLayerState state : _controller->ValidateLayers(cell)) {
        const ICellLayer& layer = _controller->GetLayer(state);
        // The state alone is not enough. A destructible left wall going from 1 hit to 0 stays
        // WallLeft, but its overlay type changes, so it needs another template.
        const auto kept = std::ranges::find_if(before, [&](const CellLayerView& view) {
            return view.State == state && view.OverlayType == layer.OverlayType;
        });
        if (kept == before.end()) {
            _renderedViews.emplace_back(*_node, layer, context);
        } else {
            // Copies the handle, not the node, and must do so before the erase makes the iterator
            // invalid. Taking it out of `before` also spares it from the dismissal below.
            _renderedViews.push_back(*kept);
            before.erase(kept);
        }
        _renderedViews.back().Update(layer);
    }
    // Handles don't destroy their node when they go out of scope, so each leftover must be
    // dismissed explicitly.
    for (CellLayerView& gone : before) gone.UnApply();
}

void CellView::UnApply() {
    for (CellLayerView& view : std::exchange(_renderedViews, {})) view.UnApply();
}

void CellView::Release() {
    // The overlays hang in the shared container and would outlive the cell's node, so they are
    // released one by one.
    for (CellLayerView& view : std::exchange(_renderedViews, {})) view.Release();
    if (_node) _node->Destroy();
}

CellLayerState CellView::State() const {
    CellLayerState state = CellLayerState::None;
    // The floor's state is None and adds nothing to the result.
    for (const CellLayerView& view : _renderedViews) state |= view.State;
    return state;
}

CellLayerView* CellView::GetView(CellLayerState state) {
    const auto found =
        std::ranges::find_if(_renderedViews, [&](const auto& view) { return HasAny(view.State, state); });
    return found == _renderedViews.end() ? nullptr : &*found;
}

void CellView::Reveal(float time) {
    for (CellLayerView& view : _renderedViews) view.Reveal(time);
}

void CellView::Hide() { std::ranges::for_each(_renderedViews, &CellLayerView::Hide); }

Vec2 CellView::GetPosition() const { return _node->WorldPosition(); }

void CellView::Animate(CellAnimation anim) {
    for (CellLayerView& view : _renderedViews) view.Animate(anim);
}

void CellView::OnTileMatchedNearCell() { std::ranges::for_each(_renderedViews, &CellLayerView::OnTileDestroyedNear); }

void CellView::OnTileEnteredCellCell() { std::ranges::for_each(_renderedViews, &CellLayerView::OnTileEntered); }

}  // namespace QFN::Match3
