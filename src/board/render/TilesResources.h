#pragma once

#include "board/render/TileLayerState.h"
#include "board/render/ViewData.h"
#include "core/context/IContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace QFN {
class Level;
}

namespace QFN::Match3 {

class IGridController;

/// The board's fixed tables of looks, and its measures. Owned by the board's node.
class TilesResources : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<TilesResources>& type);

    /// Keeps the level's context, whose live event may reskin one colour.
    void InitializeByContext(IContext& context) override { _context = &context; }
    /// Below the stage Complete, picks the used colour that the foremost event of the screen reskins, if any.
    void RefreshForLevel(const Level& level);

    void CalculateCellSize(const IGridController& gridController);
    /// Throws before CalculateCellSize, as do the sizes that follow from it.
    [[nodiscard]] Vec2 CellSize() const;
    [[nodiscard]] Vec2 CellSizeBox() const { return CellSize() * _cellSizeBoxFactor; }
    [[nodiscard]] Vec2 TileSize() const { return CellSize() * _tileSizeFactor; }
    [[nodiscard]] Vec2 SelectionIndicatorSize() const { return CellSize() * _selectionIndicatorSizeFactor; }
    [[nodiscard]] Vec3 TileLayerSpriteRescale() const { return {TileSize() * _tileLayerSpriteRescaleCoef, 1}; }
    [[nodiscard]] Vec3 HelpingHandOffset() const { return {0, CellSize().y * _helpingHandCellOffsetMultilier, 0}; }
    [[nodiscard]] int MaxTileCountHorizontal() const { return _maxTileCount; }

    /// In the level's skin. Throws for one that the table lacks.
    [[nodiscard]] const TileViewData& Get(TileKinds kind) const;
    /// Null when the table lacks it.
    [[nodiscard]] const CellViewData* Get(CellLayerState state) const;
    /// The layer's place in the drawing order.
    [[nodiscard]] int Get(TileLayerState state) const;
    /// White's for a colour that has none.
    [[nodiscard]] const TileKindViewData& GetKindData(TileKinds kind) const;
    [[nodiscard]] ColorCrateViewData GetDataForColorCrate(TileKinds kind) const;
    [[nodiscard]] TickingViewData GetDataForTicking(TileKinds kind) const;

    Asset<Template> TileContainerPrefab;
    Asset<Template> CellPrefab;
    Asset<Template> CellImagePrefab;
    Asset<Template> EdgePrefab;
    Asset<Template> GlassImagePrefab;

private:
    std::vector<TileViewData> _tileViewData;
    std::vector<TileKindViewData> _tileKindViewData;
    std::vector<ColorCrateViewData> ColorCrateSprites;
    std::vector<TickingViewData> TickingSprites;
    std::vector<CellViewData> CellData;

    int _maxTileCount = 11;
    int _maxTileCountVertical = 11;
    float _tileSizeFactor = 1;
    float _cellSizeBoxFactor = 1;
    float _selectionIndicatorSizeFactor = 1;
    float _helpingHandCellOffsetMultilier = 1.75f;
    float _tileLayerSpriteRescaleCoef = 1.28f;

    std::optional<Vec2> _cellSize;
    SkinSelector _skinGetter = [](TileKinds) { return 0; };
    Ref<IContext> _context;
    /// The colour that the level's event redraws, and the name of its sprite; None for none.
    std::pair<TileKinds, std::string> _currentSelectedNormalTileGameEventReskin{TileKinds::None, ""};
    mutable TileViewData _reskinnedViewData;
};

}  // namespace QFN::Match3
