/*
 * Keeps one image pane for each cell, found by its coordinates, and tints them together to dim or
 * clear the board. The panes start inactive in the tiles overlay; dimming switches them on, and
 * clearing switches each off once its fade has ended.
 */
#include "board/render/frame/GlassRenderer.h"

#include "board/render/IGridController.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/RendererContainers.h"
#include "board/render/TilesResources.h"
#include "engine/animation/Tweens.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

GlassRenderer::GlassRenderer(IContext& context) {
    context.Inject(_gridController, _boardSettings, _containers, _tileResources);
}

void GlassRenderer::SetGrid(const Grid& grid) {
    Clear();
    for (const Cell& cell : grid.Cells()) {
        Node& pane = _tileResources->GlassImagePrefab->InstantiateInactive(&_containers->TilesOverlay());
        pane.SetSize(_tileResources->CellSize());
        pane.SetLocalPosition(_gridController->ToLocalPosition(cell.Coords));
        _glassImages[cell.Coords] = &pane.Require<Image>();
    }
}

void GlassRenderer::Clear() {
    // The map is emptied before the first node is destroyed, so no lookup can find a pane that is
    // on its way out.
    for (const auto& [coords, image] : std::exchange(_glassImages, {})) {
        if (image) image->GetNode().Destroy();
    }
}

void GlassRenderer::MoveGlassBehind(Coords coords) { Place(coords, _containers->FloorsOverlay()); }

void GlassRenderer::MoveGlassToFront(Coords coords) { Place(coords, _containers->TilesOverlay()); }

// Coordinates without a pane are ignored. The position is set again after the move, since a local
// position counts from the new parent.
void GlassRenderer::Place(Coords coords, Node& container) {
    const auto found = _glassImages.find(coords);
    if (found == _glassImages.end()) return;
    Node& pane = found->second->GetNode();
    pane.SetParent(&container);
    pane.SetLocalPosition(_gridController->ToLocalPosition(coords));
}

void GlassRenderer::Dim(bool value, float dimTimeOverride) {
    // Clearing fades each pane to a clear white, which it starts from when the board dims again.
    const Color target = value ? _boardSettings->BoardDimColor : Color::White().WithAlpha(0);
    // Only a negative time falls back to the setting: -1 gives DimTime, while 0 stays 0.
    const float duration = dimTimeOverride < 0 ? _boardSettings->DimTime : dimTimeOverride;
    for (const auto& [coords, image] : _glassImages) {
        if (value) image->SetActive(true);
        // A fade that is still running would switch the pane off at its end.
        Tweens::KillAll(image);
        Tween fade = Tweens::Tint(*image, target, duration).SetEase(Ease::InOutCubic);
        if (!value) fade.OnComplete(image, [image] { image->SetActive(false); });
    }
}

}  // namespace QFN::Match3
