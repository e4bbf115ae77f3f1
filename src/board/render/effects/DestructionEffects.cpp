/*
 * Colours and scales the effects left by destroyed tiles and shakes the tiles around them. A
 * bomb's wave looks up the views only when a ring is due, so it strikes the tiles that the grid
 * holds at that moment. A match shakes its neighbours at once, in a single call.
 */
#include "board/render/effects/DestructionEffects.h"

#include "board/render/TileController.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {
namespace {

TileView* ViewAt(const Grid& grid, const TileController& tileController, Coords coords) {
    const Tile* tile = grid.GetTile(coords);
    return tile ? tileController.GetExistingTileView(tile->Id) : nullptr;
}

}  // namespace

void BombEffect::Describe(TypeBuilder<BombEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(speed, _shockWaveLimit, _particleSystemsToColor, OnFinishedDestroyAnim);
}

void BombEffect::OnRelease() {
    GetNode().SetScale(_initialScale);
    _grid = nullptr;
    ActivePoolItem::OnRelease();
}

void BombEffect::Init(const Grid& grid, TileController& tileController, Coords coords, int radius, Color color) {
    _grid = &grid;
    _initialScale = GetNode().Scale();
    // A radius of 2 spans 5 cells and gives 5 / 5 = 1; a radius of 3 spans 7 and gives 1.4. The
    // scale is stored first, for OnRelease, so Init belongs once to each use.
    GetNode().SetScale(_initialScale * (radius == 1 ? 1 : (2 * radius + 1) / 5.0f));
    SetStartColor(_particleSystemsToColor, color);
    StartRoutine(Shockwave(&tileController, coords, radius + 1));
}

// The corners belong to the sides, so the second loop leaves them out and no cell comes twice: a
// radius of 1 gives 6 + 2 = 8 cells. The radius must be at least 1, and `_grid` must be set, since
// it decides which cells are dropped as off the board.
std::vector<Coords> BombEffect::GetAffectedTiles(Coords origin, int radius) const {
    std::vector<Coords> ring;
    for (int y = -radius; y <= radius; ++y)
        ring.insert(ring.end(), {origin + Coords{-radius, y}, origin + Coords{radius, y}});
    for (int x = 1 - radius; x < radius; ++x)
        ring.insert(ring.end(), {origin + Coords{x, radius}, origin + Coords{x, -radius}});
    std::erase_if(ring, [&](Coords coords) { return !_grid->Contains(coords); });
    return ring;
}

Routine BombEffect::Shockwave(Ref<TileController> tileController, Coords origin, int radius) {
    // Tested before each ring, as the controller may be gone after a pause; the effect is then
    // released early.
    while (tileController) {
        for (const Coords coords : GetAffectedTiles(origin, radius)) {
            if (TileView* view = ViewAt(*_grid, *tileController, coords)) {
                view->Animator().StartShockwaveEffect(GetCardinalDirectionFromCoords(origin, coords));
            }
        }
        // With a bomb of radius 2 and the limit 10, the rings 3 to 9 are struck, with 6 pauses of
        // 0.05 seconds between them. The first ring is struck whatever the limit.
        if (++radius >= _shockWaveLimit) break;
        co_await Seconds(speed);
    }
    ReleaseEffect(*this);
}

void MatchEffect::Init(const Grid& grid, const TileController& tileController, std::span<const Match> matches) {
    using enum CardinalDirections;
    // Shared by all the matches, so a cell that touches several of them wobbles once.
    BoardMask processed;
    for (const Match& match : matches) {
        for (const Coords coords : match.GetAllCoords()) {
            for (const CardinalDirections side : {E, W, N, S}) {
                const Coords neighbour = coords + ToXY(side);
                if (!grid.Contains(neighbour) || match.Contains(neighbour) || processed.Contains(neighbour)) continue;
                processed.Add(neighbour);
                if (TileView* view = ViewAt(grid, tileController, neighbour)) {
                    view->Animator().StartSubtleShockwaveEffect();
                }
            }
        }
    }
}

void TileDestroyEffect::Describe(TypeBuilder<TileDestroyEffect>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_splashImage, _ps, EnableSplashImage);
}

void BoltTileDestroyEffect::Describe(TypeBuilder<BoltTileDestroyEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_images, _psWithVariableMaterialRenderers, destroyTime);
}

void BoltTileDestroyEffect::SetExplosionPieceMaterial(const Material& material) {
    for (const auto& particles : _psWithVariableMaterialRenderers) particles->material = material;
}

void BoltTileDestroyEffect::SetColor(Color color) {
    for (const auto& image : _images) image->color = color;
}

}  // namespace QFN::Match3
