/*
 * Pulses, fits and fades a layer's node, and shows a layer after a delay for renderers that need
 * it. A delayed layer is hidden by OnRefresh until PlayAppear, directly or by a timer, reaches
 * PlayAppearAfterDelay, which marks it as appeared. ResetToDefault clears that mark.
 */
#include "board/render/TileLayerRendererBase.h"

#include "board/render/ITileLayerView.h"
#include "board/render/TileAnimator.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {

void TapFeedbackSettings::Describe(TypeBuilder<TapFeedbackSettings>& type) {
    QFN_MEMBERS(IsEnabled, Duration, ScaleMultiplier);
}

void TileLayerRendererBase::Describe(TypeBuilder<TileLayerRendererBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_tapFeedbackSettings);
}

void TileLayerRendererBase::PlayTapFeedback(ITileLayerView* layerView) {
    if (!_tapFeedbackSettings.IsEnabled) return;
    Tween pulse = TileAnimator::PlayFeedbackOnTileView(GetNode(), _tapFeedbackSettings.Duration,
                                                       _tapFeedbackSettings.ScaleMultiplier);
    if (!pulse || !layerView) return;
    // The old layer is kept so that the end of the pulse can put it back.
    const SortingLayer before = std::exchange(GetNode().GetOrAdd<SortingGroup>().layer, SortingLayer::Overlay);
    layerView->SetGlow(true);
    pulse.OnEnd(this, [this, before, view = Ref(layerView)] {
        SetSortingLayer(before);
        if (view) view->SetGlow(false);
    });
}

void TileLayerRendererBase::FitBaseRectToExactCellSize() {
    Node& node = GetNode();
    const Vec2 parentScale = node.Parent() ? Vec2(node.Parent()->Scale()) : Vec2(1);
    if (CellSize.x <= 0 || parentScale.x == 0 || parentScale.y == 0) return;
    node.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    node.SetPosition({0, 0});
    // The size is divided by the parent's scale, so that it comes out as one cell after scaling: a
    // cell 100 wide under a parent scaled by 0.5 gets a node 200 wide.
    node.SetSize(CellSize / parentScale);
}

void TileLayerRendererBase::SetAlpha(float alpha) { GetNode().GetOrAdd<AlphaGroup>().alpha = alpha; }

void TileLayerRendererBase::SetSortingLayer(SortingLayer layer) { GetNode().GetOrAdd<SortingGroup>().layer = layer; }

void TileLayerRendererBase::AddToSortOrder(int increment) { GetNode().GetOrAdd<SortingGroup>().order += increment; }

void DelayedAppearLayerRenderer::Describe(TypeBuilder<DelayedAppearLayerRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_appearSfxUid, _appearDelay, _hideUntilAppear);
    type.SoundNames({"_appearSfxUid"});
}

void DelayedAppearLayerRenderer::ResetToDefault() { _isPlayedAppear = false; }

void DelayedAppearLayerRenderer::OnRefresh() {
    if (_hideUntilAppear && !_isPlayedAppear) Hide();
}

void DelayedAppearLayerRenderer::PlayAppear() {
    // Zero still goes through the timer; only a negative delay shows the layer within this call.
    if (_appearDelay < 0) return PlayAppearAfterDelay();
    Rx::Invoke(this, _appearDelay, &DelayedAppearLayerRenderer::PlayAppearAfterDelay);
}

void DelayedAppearLayerRenderer::PlayAppearAfterDelay() {
    // The flag is set only when hiding is on. With it off, isFirst stays false and no sound is
    // played, but the layer is still shown.
    const bool isFirst = _hideUntilAppear && !std::exchange(_isPlayedAppear, true);
    if (isFirst && !_appearSfxUid.empty()) AudioProxy::PlaySound(_appearSfxUid);
    Show();
}

}  // namespace QFN::Match3
