// What a destroyed tile leaves behind, and how its neighbours feel it.
#pragma once

#include "assets/pools/GoPool.h"
#include "board/render/effects/EffectBase.h"
#include "match3/model/Match.h"

namespace QFN::Match3 {

class Grid;
class TileController;

/// An explosion, and a shockwave that runs outwards ring by ring. The effect ends when the wave does.
class BombEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<BombEffect>& type);

    void OnRelease() override;

    /// The grid must last until the release. The template is drawn for the radius 2, or for the radius 1 alone.
    void Init(const Grid& grid, TileController& tileController, Coords coords, int radius, Color color);
    /// The cells of the square ring at that distance: its sides, then its top and bottom.
    [[nodiscard]] std::vector<Coords> GetAffectedTiles(Coords origin, int radius) const;
    void OnFinishedDestroyAnim() { ReleaseEffect(*this); }

private:
    Routine Shockwave(Ref<TileController> tileController, Coords origin, int radius);

    /// Seconds between two rings.
    float speed = 0.05f;
    int _shockWaveLimit = 10;
    std::vector<Ref<Particles>> _particleSystemsToColor;
    const Grid* _grid = nullptr;
    Vec3 _initialScale{1};
};

/// Wobbles the tiles right next to some matches.
class MatchEffect : public StandardPoolItem {
public:
    void Init(const Grid& grid, const TileController& tileController, std::span<const Match> matches);
};

/// The splash and shards of a matched tile.
class TileDestroyEffect : public StandardPoolItem {
public:
    static void Describe(TypeBuilder<TileDestroyEffect>& type);

    void SetExplosionPieceMaterial(const Material& material) { _ps->material = material; }
    void EnableSplashImage() { _splashImage->SetActive(true); }

private:
    Ref<Drawable> _splashImage;
    Ref<Particles> _ps;
};

/// The same for a tile that a colour bomb took.
class BoltTileDestroyEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<BoltTileDestroyEffect>& type);

    void SetExplosionPieceMaterial(const Material& material);
    void SetColor(Color color);

    /// Seconds until it is released.
    float destroyTime = 1;

private:
    std::vector<Ref<Drawable>> _images;
    std::vector<Ref<Particles>> _psWithVariableMaterialRenderers;
};

}  // namespace QFN::Match3
