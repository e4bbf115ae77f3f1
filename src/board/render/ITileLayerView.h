// What a tile view asks of the views of its layers.
#pragma once

#include "board/render/TileLayerState.h"
#include "engine/render/Drawable.h"
#include "match3/actions/PresentationCues.h"
#include "match3/model/Coords.h"

namespace QFN::Match3 {

class ITileLayer;
class ITileLayerView;
using TileLayerViews = std::vector<std::shared_ptr<ITileLayerView>>;

/// One layer as drawn on one tile. Owned by the tile's view, which makes it when the layer comes and drops it when the
/// layer goes.
class ITileLayerView : public Object {
public:
    [[nodiscard]] virtual TileLayerState State() const = 0;
    [[nodiscard]] virtual bool Applied() const = 0;
    /// While it is, the tile's view is not released.
    [[nodiscard]] virtual bool IsPlayingLayerViewAnimation() const = 0;

    [[nodiscard]] virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    [[nodiscard]] virtual bool Glow() const = 0;
    virtual void SetGlow(bool value) = 0;
    virtual void SetSortingLayer(SortingLayer layer) = 0;
    virtual void AddToSortOrder(int increment) = 0;
    virtual void RemoveFromSortOrder(int decrement) = 0;

    /// Takes a visual object into `container`. `viewsList` is the tile's own list, and outlives the application.
    virtual void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& viewsList,
                       bool isVisible) = 0;
    virtual void Update(const Tile& tile, const ITileLayer& layer, int siblingIndex) = 0;
    /// After the first Update that follows an Apply.
    virtual void AfterApply() = 0;
    virtual void UnApply() = 0;

    virtual void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) = 0;
    /// In cells, and fractional while the tile moves.
    virtual void OnCoordsChanged(Vec2 coords) = 0;
};

/// Applied again at every change of the tile's layers.
class IAlwaysApplicableTileView {
public:
    virtual ~IAlwaysApplicableTileView() = default;
};

/// Shows a count, which it reads from the cell after every change that came with one.
class ICounteredTile {
public:
    virtual ~ICounteredTile() = default;
    virtual void ChangeCount(const Cell& cell) = 0;
};

class ITileLayerViewSkin {
public:
    virtual ~ITileLayerViewSkin() = default;
    [[nodiscard]] virtual int SkinIndex() const = 0;
};

class ITileLayerEffectSpawnOffset {
public:
    virtual ~ITileLayerEffectSpawnOffset() = default;

    /// Where, from the tile, the effect of the part that went last appears. Each read takes that part's place, until
    /// only the first is left; (0, 0) before any.
    [[nodiscard]] virtual Vec2 FxSpawnOffset() const = 0;
    virtual void SetFxSpawnOffset(Vec2 offset) = 0;
};

/// The skunk's view.
class ITileHitter {
public:
    virtual ~ITileHitter() = default;
    virtual void PlayHitTileAtPos(Coords from, Coords target, std::function<void()> callback) = 0;
};

/// The gondola's view.
class IGondolaMover {
public:
    virtual ~IGondolaMover() = default;
    /// Moves the tile's node through local positions.
    virtual void UpdateGondolaMovement(Node& tileNode, std::vector<Vec3> path, std::vector<int> orientation,
                                       bool goalCollected, const Tile& tile, bool fastSpeed, Coords goalCoords,
                                       std::function<void()> callback) = 0;
};

/// The view class of the layer, not yet initialised. Throws `std::out_of_range` for a layer that has none.
[[nodiscard]] std::shared_ptr<ITileLayerView> MakeTileLayerView(const ITileLayer& layer);

}  // namespace QFN::Match3
