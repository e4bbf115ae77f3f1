#pragma once

#include "board/render/ITileLayerView.h"
#include "board/render/TileLayerRendererBase.h"
#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {

class FxRenderer;
class M3BoardSettings;
class RendererContainers;
class TileResourceSelector;
class TilesResources;

/// Holds a layer's visual object from Apply to UnApply. The object is the layer's template, taken from its pool; alpha,
/// glow and sorting reach all of it, so a view need not pass them on to its renderer.
class TileLayerViewBase : public ITileLayerView,
                          public IContextInitializable,
                          public std::enable_shared_from_this<TileLayerViewBase> {
public:
    /// Tags the child that shows a goal's sprite.
    static constexpr std::string_view TargetLayerTag = "TargetSprite";

    explicit TileLayerViewBase(const ITileLayer& layer);
    void InitializeByContext(IContext& context) override;

    TileLayerState State() const final { return _state; }
    bool Applied() const final { return _applied; }
    bool IsPlayingLayerViewAnimation() const override { return _isPlayingLayerViewAnimation; }

    float Alpha() const override;
    void SetAlpha(float alpha) override;
    bool Glow() const final { return _glow; }
    void SetGlow(bool value) override;
    void SetSortingLayer(SortingLayer layer) override;
    void AddToSortOrder(int increment) override;
    void RemoveFromSortOrder(int decrement) override;

    /// Does nothing when it is applied already.
    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& viewsList,
               bool isVisible) override;
    void Update(const Tile& tile, const ITileLayer& layer, int siblingIndex) override;
    void AfterApply() override {}
    /// Gives the object back, once it has stopped shaking.
    void UnApply() override;

    /// Hands `TapFeedback` and `Preview` to the renderer, and ignores the rest. Overrides call it for those two.
    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;
    void OnCoordsChanged(Vec2 coords) override {}

    /// Shakes those layers of the tile that are at rest, except an animal. `onDone` is dropped if there are none.
    void ShakeWithSiblings(std::function<void()> onDone = {});

protected:
    /// The object was just taken from the pool, and is not yet in its place.
    virtual void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) {}
    virtual void ShowRenderer() {}
    virtual void HideRenderer() {}
    /// For views that can be applied hidden: call these at the start of Apply, and at the end of OnInstantiateView.
    void ProcessRendererVisibilityOnApplyStarted(bool isVisible);
    void ProcessRendererVisibilityOnInstantiateView();

    /// Keeps the tile on the board until the answer is called: `Renderer().PlayDestroy(BlockRelease())`.
    [[nodiscard]] std::function<void()> BlockRelease();

    /// Both are null unless applied.
    Ref<Node> _instance;
    Ref<TileLayerRendererBase> _layerRenderer;

    Service<TilesResources> _tilesResources;
    Service<TileResourceSelector> _tileResourceSelector;
    Service<M3BoardSettings> _boardSettings;
    Service<FxRenderer> _fxRenderer;
    bool _isPlayingLayerViewAnimation = false;

private:
    void Shake();
    void ReleaseInstance();

    const ITileLayer& _layer;
    TileLayerState _state;
    const TileLayerViews* _allLayerViews = nullptr;
    Service<RendererContainers> _rendererContainers;
    Tween _glowTweener;
    Tween _shakeTween;
    bool _applied = false;
    bool _glow = false;
    bool _isHiddenState = false;
};

/// The view of a layer that has a count of levels: sheets, covers or hit points.
class SheetTileLayerViewBase : public TileLayerViewBase, public ICounteredTile {
public:
    /// Tags the children that show one sheet each.
    static constexpr std::string_view SheetLayerTag = "SheetLayer";

    using TileLayerViewBase::TileLayerViewBase;

    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& viewsList,
               bool isVisible) override;
    void ChangeCount(const Cell& cell) override;

protected:
    [[nodiscard]] virtual int SelectSheetsCountValue(const Tile& tile) const = 0;
    /// `coords` is absent for the first level, which is set while the view is applied.
    virtual void ChangeSheetLevel(int newLevel, const Tile& tile, std::optional<Coords> coords) = 0;
};

/// Gives a view its renderer by class: `class EggLayerView : public LayerViewOf<EggLayerRenderer, Sheet…Base>`.
template <class R, class Base = TileLayerViewBase>
class LayerViewOf : public Base {
public:
    using Base::Base;

protected:
    /// Throws unless the view is applied and its template has an `R`.
    [[nodiscard]] R& Renderer() const { return dynamic_cast<R&>(*this->_layerRenderer); }
};

}  // namespace QFN::Match3
