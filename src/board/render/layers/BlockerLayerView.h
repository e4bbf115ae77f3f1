#pragma once

#include "board/render/TileLayerViewBase.h"
#include "board/render/layers/RiggedLayerRenderer.h"
#include "match3/model/Tile.h"

namespace QFN::Match3 {

/// What the views of covers, blockers and creatures share: it follows a level, tells a hit from a mere update, and
/// turns the tile's animations into the hooks below. Owned by the tile's view.
class BlockerLayerView : public SheetTileLayerViewBase {
public:
    /// The level is that parameter of the tile, and 0 for `None`.
    BlockerLayerView(const ITileLayer& layer, TileParamEnum levelParam)
        : SheetTileLayerViewBase(layer), _levelParam(levelParam) {}

    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views, bool isVisible) override;
    void Animate(Coords coords, TileLayerViewAnims anim, TileLayerViewAnimParams animParams) override;

protected:
    /// Once, before the first level is shown.
    virtual void Setup(const Tile& tile) {}
    virtual void ShowLevel(int level);
    /// After the lower level is shown.
    virtual void OnHit(int level, const Tile& tile, Coords coords) {}
    /// By default the renderer plays it, and the tile waits for that.
    virtual void OnDestroy(Coords coords, TileLayerViewAnimParams animParams);
    /// The layer leaves a tile that stays.
    virtual void OnUnapply(Coords coords) {}

    void ChangeSheetLevel(int newLevel, const Tile& tile, std::optional<Coords> coords) override;
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override;
    void ShowRenderer() override;
    void HideRenderer() override;

    /// These last as long as the renderer says.
    void SpawnFx(Coords coords, FxType type) const;
    /// The effect at the level's place in the list, if it has one.
    void SpawnFx(Coords coords, int level, std::initializer_list<FxType> byLevel) const;
    [[nodiscard]] static Coords SizeOf(const Tile& tile);

    /// The level that is shown; negative before the first.
    int _prevLevel = -1;

private:
    [[nodiscard]] int SelectSheetsCountValue(const Tile& tile) const final { return tile.GetParam(_levelParam); }
    /// Null for the covers that only count pictures.
    [[nodiscard]] RiggedLayerRenderer* Rigged() const;
    [[nodiscard]] DelayedAppearLayerRenderer* Delayed() const;

    TileParamEnum _levelParam;
};

/// Names a view's renderer and the parameter of its level.
template <class R, TileParamEnum LevelParam = TileParamEnum::AdjacentHp>
class BlockerViewOf : public LayerViewOf<R, BlockerLayerView> {
public:
    explicit BlockerViewOf(const ITileLayer& layer) : LayerViewOf<R, BlockerLayerView>(layer, LevelParam) {}
};

}  // namespace QFN::Match3
