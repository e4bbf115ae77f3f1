// The views of the coloured piece, the timer, the power-ups and the small things that have no hit points.
#pragma once

#include "board/render/TileLayerViewBase.h"
#include "board/render/pieces/PieceRenderers.h"
#include "board/render/pieces/PowerUpRenderers.h"

namespace QFN::Match3 {

class IBoardEventLooks;

/// Always applicable, since a shuffle or a blocker may change the colour of a tile that keeps its view.
class NormalTileLayerView : public LayerViewOf<NormalTileRenderer>, public IAlwaysApplicableTileView {
public:
    using LayerViewOf::LayerViewOf;

    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views, bool isVisible) override;
    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;

    [[nodiscard]] TileKinds Kind() const { return _kind; }

private:
    /// The tile is gone by the time that its removal is shown.
    TileKinds _kind = TileKinds::None;
};

class BlinkingTileLayerView : public LayerViewOf<BlinkingTileRenderer> {
public:
    using LayerViewOf::LayerViewOf;

    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views, bool isVisible) override;
    void UnApply() override;
    void Animate(Coords, TileLayerViewAnims, TileLayerViewAnimParams) override {}
};

class TickingTileLayerView : public LayerViewOf<TickingLayerRenderer>, public ICounteredTile {
public:
    using LayerViewOf::LayerViewOf;

    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views, bool isVisible) override;
    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;
    void ChangeCount(const Cell& cell) override;

protected:
    void Explode(Coords coords, bool losesLevel);

private:
    void ShowCount(const Tile& tile);

    std::optional<int> _shownCount;
};

class NormalAndTickingTileLayerView : public TickingTileLayerView, public IAlwaysApplicableTileView {
public:
    using TickingTileLayerView::TickingTileLayerView;

    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views, bool isVisible) override;
    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;
};

/// A line breaker, a bomb or a propeller.
class SpecialTileLayerView : public LayerViewOf<IFormableTileRenderer> {
public:
    using LayerViewOf::LayerViewOf;

    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;
    /// A propeller goes back to its rest pose.
    void UnApply() override;

    [[nodiscard]] Vec3 SpecialRendererGlobalScale() const { return Renderer().GetGlobalScale(); }
    void SetIntroCallback(std::function<void()> callback) { Renderer().SetupCallbackOnIntro(std::move(callback)); }

private:
    void OnInstantiateView(Node&, const ITileLayer&, Vec2) override { Renderer().Setup(); }
};

/// These two only answer taps and previews. The second is the tornado's.
using ColorBombLayerView = TileLayerViewBase;
using MiscTileLayerView = TileLayerViewBase;

/// A label that ignores every animation.
class VaduHatLayerView : public TileLayerViewBase {
public:
    using TileLayerViewBase::TileLayerViewBase;

    void Animate(Coords, TileLayerViewAnims, TileLayerViewAnimParams) override {}
};

class GameEventLabelLayerView : public VaduHatLayerView {
public:
    using VaduHatLayerView::VaduHatLayerView;

    void InitializeByContext(IContext& context) override;

private:
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override;

    /// Null for a board without a level around it.
    Service<IBoardEventLooks> _eventLooks;
};

class DropItemLayerView : public TileLayerViewBase {
public:
    using TileLayerViewBase::TileLayerViewBase;

    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;

private:
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override;
};

class LitterLayerView : public TileLayerViewBase {
public:
    using TileLayerViewBase::TileLayerViewBase;

    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;

private:
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override;
};

}  // namespace QFN::Match3
