#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace QFN::Match3 {

class ITileLayerView;

struct TapFeedbackSettings {
    static void Describe(TypeBuilder<TapFeedbackSettings>& type);

    bool IsEnabled = true;
    float Duration = 0.3f;
    float ScaleMultiplier = 1.2f;
};

/// Plays a layer's animations for its view. It sits on the root of the layer's template, which is pooled: one renderer
/// serves many tiles in turn and keeps nothing of any.
class TileLayerRendererBase : public Component {
public:
    static void Describe(TypeBuilder<TileLayerRendererBase>& type);

    /// A pulse, during which the layer glows above its neighbours. `layerView` may be null.
    virtual void PlayTapFeedback(ITileLayerView* layerView);
    /// The full look, for the help panel.
    virtual void PlayPreview() {}
    /// The pose on the map's visitor icon.
    virtual void PlayVisitorPreview() {}

    /// Centres the node and makes it one cell large, once `CellSize` is known.
    void FitBaseRectToExactCellSize();

    /// These reach the node and all below it.
    void SetAlpha(float alpha);
    void SetSortingLayer(SortingLayer layer);
    void AddToSortOrder(int increment);
    void RemoveFromSortOrder(int decrement) { AddToSortOrder(-decrement); }

    /// Set by the layer's view when it takes the object.
    Vec2 CellSize{};

protected:
    TapFeedbackSettings _tapFeedbackSettings;
};

/// The renderer of a layer that shows itself some time after its tile is placed.
class DelayedAppearLayerRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<DelayedAppearLayerRenderer>& type);

    /// The next appearance is the first again.
    virtual void ResetToDefault();
    /// Hides a layer that has yet to appear.
    virtual void OnRefresh();
    virtual void Hide() {}
    virtual void Show() {}
    virtual void PlayAppear();
    virtual void PlayAppearAfterDelay();

protected:
    std::string _appearSfxUid;
    /// Negative for at once.
    float _appearDelay = 1;
    bool _hideUntilAppear = true;
    bool _isPlayedAppear = false;
};

}  // namespace QFN::Match3
