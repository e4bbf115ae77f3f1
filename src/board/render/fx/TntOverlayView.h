#pragma once

#include "board/render/cells/CellOverlayView.h"
#include "engine/runtime/Routine.h"

namespace QFN {
class Animator;
class ParticleSystemEmitterSizeScaler;
class Text;
}  // namespace QFN

namespace QFN::Match3 {

class FxRenderer;
class IGridController;
class TileResourceSelector;

/// One cell's piece of the picture of a TNT area.
class TntTiledImage : public Component {
public:
    static void Describe(TypeBuilder<TntTiledImage>& type);

    /// Two opposite edges count as neither.
    void Refresh(bool edgeTop, bool edgeRight, bool edgeBottom, bool edgeLeft);

private:
    Ref<Image> _tntTileImage;
    /// From the top left, row by row.
    std::array<Asset<Sprite>, 9> _sprites;
};

struct BadgeSpriteEntry {
    static void Describe(TypeBuilder<BadgeSpriteEntry>& type);

    /// One for each image of a badge.
    std::vector<Asset<Sprite>> badgeSprite;
    Color rgb;
};

/// A stack of dynamite over a rectangle of cells, with a badge that counts down what must be collected to set it off.
/// It lies on the area's lower left cell.
class TntOverlayView : public CellOverlayView {
public:
    static void Describe(TypeBuilder<TntOverlayView>& type);

    void InitByContext(IContext& context) override;
    void Init(const ICellLayer& layer) override { Refresh(layer); }
    void OnUpdate(const ICellLayer& layer) override { Refresh(layer); }
    void Animate(CellAnimation anim) override;
    void Reveal(float time) override;
    void Hide() override;
    /// Lights the fuse: the overlay explodes when that animation ends.
    void DestroySelfWithFx() override;
    void OnDestroyAnimationEnd();

private:
    void OnWake() override { _tiledImageTemplate->SetActive(false); }
    void Refresh(const ICellLayer& layer);
    void RefreshBadges(TntTargetType targetType, TileKinds color, const std::string& countText);
    void RefreshWallTiles(int sizeX, int sizeY);
    [[nodiscard]] Asset<Sprite> FindBadgeSprite(TileKinds color, size_t index) const;
    /// White for a colour that has no badge.
    [[nodiscard]] Color GetColorForKind(TileKinds kind) const;
    [[nodiscard]] Asset<Sprite> FindTargetSprite(TntTargetType target) const;
    void SetShown(bool shown);
    Routine RevealAfter(float seconds);
    void DestroyAndPlayFx();

    std::string _tick0Sfx = "tnt_tick0", _explosionSfx = "tnt_explosion", _ranOutSfx = "tnt_ran_out";
    Ref<Animator> _animator;
    std::string _revealAnimState = "appear", _collectAnimState = "collect", _destroyAnimState = "destroy";
    Ref<Node> _colorTileBadgeCountHolder, _uncoloredTileBadgeCountHolder;
    Ref<Text> _countTextColoredTile, _countTextUncoloredTile;
    bool _autoChangeTextColor = false;
    OrderedMap<TileKinds, BadgeSpriteEntry> _badgesColorsMap;
    /// The icons of the targets that the board's looks do not give.
    OrderedMap<TntTargetType, Asset<Sprite>> _targetsSprites;
    TileKinds _uncoloredTileBadgeColor = TileKinds::White;
    std::vector<Ref<Image>> _coloredTileBadgeImage, _uncoloredTileBadgeImage;
    Ref<Image> _uncoloredTargetImage;
    Ref<TntTiledImage> _tiledImageTemplate;
    float _localScaleOnPreview = 1;
    /// Spans the whole area.
    Ref<Node> _scaledPanel;
    float _revealDelay = 1;
    float _shakeBoardDuration = 1;
    Ref<ParticleSystemEmitterSizeScaler> _particleSystemScaler;
    float _borderTileMarginX = 0, _borderTileMarginY = 0;

    Service<FxRenderer> _fxRenderer;
    Service<IGridController> _gridController;
    Service<TileResourceSelector> _resourceSelector;
    std::vector<Ref<TntTiledImage>> _tiledImagesInstances;
    RoutineHandle _revealRoutine;
    int _lastCount = 0;
    int _sizeX = 0, _sizeY = 0;
    Coords _coords;
    bool _isStartedDestroyAnim = false;
};

}  // namespace QFN::Match3
