#pragma once

#include "board/render/cells/CellLayers.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace QFN::Match3 {

class TilesResources;

QFN_ENUM(CellAnimation, int, Teleport, IvyNearMatchReaction, IvyFallTroughReaction, TapFeedback, Preview,
         FlagEndCollect);

/// Draws one layer of one cell, from the layer's coming to its going. It sits on the root of the template that is named
/// after the layer's `CellOverlayType`; that node lies on the cell, is as large as it, and has the layer's order.
class CellOverlayView : public Component {
public:
    static void Describe(TypeBuilder<CellOverlayView>& type);

    virtual void InitByContext(IContext& context);
    virtual void Init(const ICellLayer& layer) {}
    /// At every update of the cell, the first included.
    virtual void OnUpdate(const ICellLayer& layer) {}
    /// The base fades the whole overlay, if it has an `_image`.
    virtual void Hide();
    virtual void Reveal(float time);

    /// These three reach only animated layers.
    virtual void Animate(CellAnimation anim) {}
    virtual void OnTileEntered() {}
    virtual void OnTileDestroyedNear() {}

    virtual void DestroySelfWithFx();

protected:
    /// Optional.
    Ref<Image> _image;
    Service<M3BoardSettings> _boardSettings;
    Service<TilesResources> _tilesResources;
};

/// Fades a node with all below it to opaque; from transparent that takes `time`.
void RevealNode(Node& node, float time);
/// Makes it transparent at once.
void HideNode(Node& node);

}  // namespace QFN::Match3
