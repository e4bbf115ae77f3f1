/*
 * Holds what overlays share: the injected services, fading through an AlphaGroup, and plain
 * destruction as the default way to go.
 */
#include "board/render/cells/CellOverlayView.h"

#include "board/render/M3BoardSettings.h"
#include "board/render/TilesResources.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {

void RevealNode(Node& node, float time) {
    // The time shrinks with the distance left: from alpha 0.25 with a time of 2, the fade takes
    // 1.5.
    auto& group = node.GetOrAdd<AlphaGroup>();
    Tweens::Fade(group, 1, (1 - group.alpha) * time);
}

void HideNode(Node& node) {
    auto& group = node.GetOrAdd<AlphaGroup>();
    // A fade still running would raise the alpha again after it is set to 0.
    Tweens::KillAll(group);
    group.alpha = 0;
}

void CellOverlayView::Describe(TypeBuilder<CellOverlayView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image);
    type.Optional({"_image"});
}

void CellOverlayView::InitByContext(IContext& context) { context.Inject(_boardSettings, _tilesResources); }

void CellOverlayView::Hide() {
    if (_image) HideNode(GetNode());
}

void CellOverlayView::Reveal(float time) {
    if (_image) RevealNode(GetNode(), time);
}

void CellOverlayView::DestroySelfWithFx() { GetNode().Destroy(); }

}  // namespace QFN::Match3
